#include "story/TextControllerMonster.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "sound/Sound.h"
#include "story/CSVLoaderStoryMonster.h"
#include "story/StoryAnimMonster.h"
#include "story/TextController.h"

namespace kelbo {
namespace {
constexpr double kTimeEps = 1e-6;  // as in TextController: frame steps land on boundaries
}

void TextControllerMonster::Configure(const LayoutValues& v) {
  v.Read("uiText", uiTextPath_);
  v.Read("uiTextName", uiTextNamePath_);
  v.Read("intervalForCharacterDisplay", intervalForCharacterDisplay);
}

void TextControllerMonster::Awake() {
  uiText = FindStoryObject(gameObject(), uiTextPath_);
  uiTextName = FindStoryObject(gameObject(), uiTextNamePath_);
}

void TextControllerMonster::init(int scene) {
  currentScene = scene;
  CSVLoaderStoryMonster::getSceneSpeakList(scene);
  StoryAnimMonsterScript = gameObject()->Get<StoryAnimMonster>();
}

std::string TextControllerMonster::getFirstCharId() const {
  return CSVLoaderStoryMonster::getSpeakData(currentLine, charIdCol);
}
std::string TextControllerMonster::getFirstBgId() const {
  return CSVLoaderStoryMonster::getSpeakData(currentLine, bgIdCol);
}

void TextControllerMonster::SetNextLine(int /*currentScene*/) {
  const std::string mes = CSVLoaderStoryMonster::getSpeakData(currentLine, mesCol);
  const std::string charId = CSVLoaderStoryMonster::getSpeakData(currentLine, charIdCol);
  const std::string anim = CSVLoaderStoryMonster::getSpeakData(currentLine, animCol);
  (void)CSVLoaderStoryMonster::getSpeakData(currentLine, bgIdCol);  // backgrounds have no effect
  const std::string bgm = CSVLoaderStoryMonster::getSpeakData(currentLine, bgmCol);

  if (!StoryAnimMonsterScript) StoryAnimMonsterScript = gameObject()->Get<StoryAnimMonster>();
  StoryAnimMonsterScript->SetCharImg(charId);
  std::string name = CSVLoaderStoryMonster::getSpeakData(currentLine, nameCol);
  if (name == MON_NAME) name = MON_NAME_SHOWN;  // the name only, never the message
  if (GameObject* label = uiTextName.get()) label->SetText(name);
  StoryAnimMonsterScript->setCharAnim(anim);
  if (!bgm.empty()) Sound::PlayBgm(bgm);

  if (mes.empty()) {
    if (GameObject* t = uiText.get()) t->SetText("");
    if (GameObject* label = uiTextName.get()) label->SetText("");
    isStory = false;
    StoryAnimMonsterScript->HideMesWindow();
    StoryAnimMonsterScript->FadeOut();
    return;
  }
  currentText = mes;
  currentLength_ = DialogueLength(mes);
  timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(currentLength_);
  timeElapsed = Engine::Get().Time();
  ++currentLine;
  lastUpdateCharacter = -1;
}

void TextControllerMonster::ShowMes(int scene) {
  isStory = true;
  SetNextLine(scene);
}

bool TextControllerMonster::IsCompleteDisplayText() const {
  return Engine::Get().Time() > timeElapsed + timeUntilDisplay + kTimeEps;
}

void TextControllerMonster::Update() {
  if (!isStory) return;
  const bool tap = Engine::Get().PrimaryPressedThisFrame();
  if (IsCompleteDisplayText()) {
    if (tap && StoryAnimMonster::TapActive) SetNextLine(currentScene);
  } else if (tap) {
    timeUntilDisplay = 0.f;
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

KELBO_BEHAVIOUR(TextControllerMonster);

}  // namespace kelbo
