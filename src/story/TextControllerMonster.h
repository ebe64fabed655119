#pragma once
// Dialogue of the monster story overlay "SPEAK_MON": TextController's typing
// and taps on the monster-story table, with StoryAnimMonster as director, no
// head plate, and the speaker "_MON_NAME_" shown as "モンスター".
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace kelbo {

class StoryAnimMonster;

class TextControllerMonster : public Behaviour {
 public:
  static inline const std::string MON_NAME = "_MON_NAME_";
  static inline const std::string MON_NAME_SHOWN = "モンスター";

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
  StoryAnimMonster* StoryAnimMonsterScript = nullptr;

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Update() override;

  void init(int scene);
  std::string getFirstCharId() const;
  std::string getFirstBgId() const;
  void SetNextLine(int currentScene);
  void ShowMes(int scene);
  bool IsCompleteDisplayText() const;

 private:
  std::string uiTextPath_ = "TextMes";
  std::string uiTextNamePath_ = "TextName";
  int currentLength_ = 0;
};

}  // namespace kelbo
