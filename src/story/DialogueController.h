#pragma once
// The dialogue logic shared by TextController ("SPEAK") and
// TextControllerMonster ("SPEAK_MON"): walks the selected story's lines of
// the Loader's table, hands each line's picture and staging to the Director,
// and types the message at 20 characters a second (or the player's faster
// speed). A tap completes the line;
// a tap on a complete line advances while Director::TapActive allows it. The
// first empty message ends the story. What differs between the two lives in
// the variants: the director field's name, the head-plate step and how the
// speaker's name is shown.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/Options.h"
#include "shell/ScreenReader.h"
#include "sound/Sound.h"

namespace kelbo {

// Message length in UTF-16 units (what the typing counts; a character outside
// the basic plane counts twice).
int DialogueLength(const std::string& utf8);
// The first n UTF-16 units of a message as shown: "_" becomes a line break and
// double quotes are dropped. A pair cut in half is left out.
std::string DialogueShown(const std::string& utf8, int n);

template <class Loader, class Director>
class DialogueController : public Behaviour {
 public:
  // Layout values "uiText" and "uiTextName" name the two label objects.
  ObjectRef uiText;
  ObjectRef uiTextName;
  float intervalForCharacterDisplay = 0.05f;
  std::string currentText;
  float timeUntilDisplay = 0.f;
  double timeElapsed = 1.0;
  int currentLine = 0;
  int lastUpdateCharacter = -1;
  bool isStory = false;
  int bgIdCol = 2;
  int charIdCol = 3;
  int nameCol = 4;
  int mesCol = 5;
  int animCol = 6;
  int bgmCol = 7;
  int currentScene = 0;

  void Configure(const LayoutValues& v) override {
    v.Read("uiText", uiTextPath_);
    v.Read("uiTextName", uiTextNamePath_);
    v.Read("intervalForCharacterDisplay", intervalForCharacterDisplay);
    if (!uiTextPath_.empty()) DeclareRef(uiText, uiTextPath_);
    if (!uiTextNamePath_.empty()) DeclareRef(uiTextName, uiTextNamePath_);
  }

  void init(int scene) {
    currentScene = scene;
    Loader::getSceneSpeakList(scene);
    director() = gameObject()->template Get<Director>();
  }

  std::string getFirstCharId() const { return Cell(charIdCol); }
  std::string getFirstBgId() const { return Cell(bgIdCol); }

  void SetNextLine(int /*currentScene*/) {
    Director*& d = director();
    if (!d) d = gameObject()->template Get<Director>();
    // A layout fault: the controller always sits beside its director.
    if (!d) throw std::runtime_error("story: no director beside the dialogue controller on " + gameObject()->name());

    std::string mes, charId, anim, bgm;
    std::function<void()> headPlate;
    try {
      mes = Cell(mesCol);
      charId = Cell(charIdCol);
      anim = Cell(animCol);
      (void)Cell(bgIdCol);  // backgrounds have no effect
      bgm = Cell(bgmCol);
      headPlate = HeadPlateStep();
    } catch (const std::exception& e) {
      // A row too short for its file: logged, and the story ends here rather
      // than holding the gate shut on every later tap.
      Log::Error(std::string("story ") + std::to_string(currentScene) + ", line " + std::to_string(currentLine) +
                 ": " + e.what());
      EndLines(*d);
      return;
    }
    d->SetCharImg(charId);
    if (GameObject* name = uiTextName.get()) name->SetText(ShownName(Cell(nameCol)));
    d->setCharAnim(anim);
    if (headPlate) headPlate();
    if (!bgm.empty()) Sound::PlayBgm(bgm);

    if (mes.empty()) {
      EndLines(*d);
      return;
    }
    currentText = mes;
    currentLength_ = DialogueLength(mes);
    // The player's text speed: the layout's pace, twice it, or the whole line.
    timeUntilDisplay = Options::CharacterInterval(intervalForCharacterDisplay) * static_cast<float>(currentLength_);
    timeElapsed = Engine::Get().Time();
    ++currentLine;
    lastUpdateCharacter = -1;
    lineSaid_ = false;
  }

  void ShowMes(int scene) {
    isStory = true;
    SetNextLine(scene);
  }

  bool IsCompleteDisplayText() const { return Engine::Get().Time() > timeElapsed + timeUntilDisplay + kTimeEps; }

  void Update() override {
    if (!isStory) return;
    const bool tap = Engine::Get().PrimaryPressedThisFrame();
    if (IsCompleteDisplayText()) {
      // A tap while the director holds taps is dropped, not kept for later.
      if (tap && Director::TapActive) SetNextLine(currentScene);
    } else if (tap) {
      timeUntilDisplay = 0.f;  // show the whole line; this tap does not advance
    }
    if (!isStory) return;

    double ratio = 1.0;
    if (timeUntilDisplay > 0.f)
      ratio = std::clamp((Engine::Get().Time() - timeElapsed) / timeUntilDisplay, 0.0, 1.0);
    int n = static_cast<int>(std::floor(ratio * currentLength_ + kTimeEps));
    if (n == lastUpdateCharacter) return;
    if (GameObject* t = uiText.get()) t->SetText(DialogueShown(currentText, n));
    lastUpdateCharacter = n;
    // A screen reader hears the line once it is all there, with its speaker.
    if (n >= currentLength_ && !lineSaid_) {
      lineSaid_ = true;
      const GameObject* name = uiTextName.get();
      ScreenReader::SayStoryLine(name ? name->Text() : std::string(), DialogueShown(currentText, currentLength_));
    }
  }

 protected:
  // Cell col of the current line.
  std::string Cell(int col) const { return Loader::getSpeakData(currentLine, col); }

  // The end of the story: labels cleared, the window closes and the
  // character fades out; the director's fade ends the playback.
  void EndLines(Director& d) {
    if (GameObject* t = uiText.get()) t->SetText("");
    if (GameObject* name = uiTextName.get()) name->SetText("");
    isStory = false;
    d.HideMesWindow();
    d.FadeOut();
  }

  // The variant's director field, under its own name.
  virtual Director*& director() = 0;
  // The current line's head-plate step: read with the line's other cells and
  // run after its staging. Empty where the overlay has no head plate.
  virtual std::function<void()> HeadPlateStep() { return {}; }
  // The speaker's name as shown for the name cell.
  virtual std::string ShownName(const std::string& nameCell) const { return nameCell; }

 private:
  // Game time is a sum of 1/30 s steps; a step that lands on a boundary of the
  // typing must count as landing on it, not a rounding error either side.
  static constexpr double kTimeEps = 1e-6;

  std::string uiTextPath_ = "TextMes";
  std::string uiTextNamePath_ = "TextName";
  int currentLength_ = 0;
  bool lineSaid_ = false;
};

}  // namespace kelbo
