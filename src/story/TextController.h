#pragma once
// Dialogue of the story overlay "SPEAK": walks the selected story's lines,
// hands each line's picture, staging and head-plate flag to the director,
// and types the message at 20 characters a second. A tap completes the line;
// a tap on a complete line advances while the director allows it. The first
// empty message ends the story.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace kelbo {

class StoryAnim;

// Message length in UTF-16 units (what the typing counts; a character outside
// the basic plane counts twice).
int DialogueLength(const std::string& utf8);
// The first n UTF-16 units of a message as shown: "_" becomes a line break and
// double quotes are dropped. A pair cut in half is left out.
std::string DialogueShown(const std::string& utf8, int n);

class TextController : public Behaviour {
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
  int hideHeadCol = 9;
  int currentScene = 0;
  StoryAnim* storyAnimScript = nullptr;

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

// The label object of this name, looked up in the object's own scene first.
GameObject* FindStoryObject(const GameObject* self, const std::string& name);

}  // namespace kelbo
