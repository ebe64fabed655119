#include "story/TextController.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "sound/Sound.h"
#include "story/CSVLoaderStory.h"
#include "story/StoryAnim.h"

namespace kelbo {
namespace {

// Game time is a sum of 1/30 s steps; a step that lands on a boundary of the
// typing must count as landing on it, not a rounding error either side.
constexpr double kTimeEps = 1e-6;

// Byte length of the UTF-8 sequence starting with b (1 for stray bytes).
size_t SeqLen(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

int DialogueLength(const std::string& s) {
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = std::min(SeqLen(static_cast<unsigned char>(s[i])), s.size() - i);
    units += len == 4 ? 2 : 1;
    i += len;
  }
  return units;
}

std::string DialogueShown(const std::string& s, int n) {
  std::string out;
  int units = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = std::min(SeqLen(static_cast<unsigned char>(s[i])), s.size() - i);
    int w = len == 4 ? 2 : 1;
    if (units + w > n) break;
    units += w;
    if (s[i] == '_') out += '\n';
    else if (s[i] != '"') out.append(s, i, len);
    i += len;
  }
  return out;
}

GameObject* FindStoryObject(const GameObject* self, const std::string& name) {
  if (self && self->scene())
    if (GameObject* o = self->scene()->Find(name)) return o;
  return Engine::Get().Find(name);
}

void TextController::Configure(const LayoutValues& v) {
  v.Read("uiText", uiTextPath_);
  v.Read("uiTextName", uiTextNamePath_);
  v.Read("intervalForCharacterDisplay", intervalForCharacterDisplay);
}

void TextController::Awake() {
  uiText = FindStoryObject(gameObject(), uiTextPath_);
  uiTextName = FindStoryObject(gameObject(), uiTextNamePath_);
}

void TextController::init(int scene) {
  currentScene = scene;
  CSVLoaderStory::getSceneSpeakList(scene);
  storyAnimScript = gameObject()->Get<StoryAnim>();
}

std::string TextController::getFirstCharId() const { return CSVLoaderStory::getSpeakData(currentLine, charIdCol); }
std::string TextController::getFirstBgId() const { return CSVLoaderStory::getSpeakData(currentLine, bgIdCol); }

void TextController::SetNextLine(int /*currentScene*/) {
  const std::string mes = CSVLoaderStory::getSpeakData(currentLine, mesCol);
  const std::string charId = CSVLoaderStory::getSpeakData(currentLine, charIdCol);
  const std::string anim = CSVLoaderStory::getSpeakData(currentLine, animCol);
  (void)CSVLoaderStory::getSpeakData(currentLine, bgIdCol);  // backgrounds have no effect
  const std::string bgm = CSVLoaderStory::getSpeakData(currentLine, bgmCol);
  const std::string hideHead = CSVLoaderStory::getSpeakData(currentLine, hideHeadCol);

  if (!storyAnimScript) storyAnimScript = gameObject()->Get<StoryAnim>();
  storyAnimScript->SetCharImg(charId);
  if (GameObject* name = uiTextName.get()) name->SetText(CSVLoaderStory::getSpeakData(currentLine, nameCol));
  storyAnimScript->setCharAnim(anim);
  storyAnimScript->SetHead(hideHead);
  if (!bgm.empty()) Sound::PlayBgm(bgm);

  if (mes.empty()) {
    if (GameObject* t = uiText.get()) t->SetText("");
    if (GameObject* name = uiTextName.get()) name->SetText("");
    isStory = false;
    storyAnimScript->HideMesWindow();
    storyAnimScript->FadeOut();
    return;
  }
  currentText = mes;
  currentLength_ = DialogueLength(mes);
  timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(currentLength_);
  timeElapsed = Engine::Get().Time();
  ++currentLine;
  lastUpdateCharacter = -1;
}

void TextController::ShowMes(int scene) {
  isStory = true;
  SetNextLine(scene);
}

bool TextController::IsCompleteDisplayText() const {
  return Engine::Get().Time() > timeElapsed + timeUntilDisplay + kTimeEps;
}

void TextController::Update() {
  if (!isStory) return;
  const bool tap = Engine::Get().PrimaryPressedThisFrame();
  if (IsCompleteDisplayText()) {
    // A tap while the director holds taps is dropped, not kept for later.
    if (tap && StoryAnim::TapActive) SetNextLine(currentScene);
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
}

KELBO_BEHAVIOUR(TextController);

}  // namespace kelbo
