#pragma once
// What the advert screens share: the development log panel of the reward and
// interstitial overlays, and finding the screen objects they need.
#include <ctime>
#include <string>

namespace kelbo {

class Behaviour;
class GameObject;

class AdLogPanel {
 public:
  // One entry: "<size=18>HH:mm:ss: message</size>" and a line break.
  static std::string Entry(const std::string& message, const std::tm& localTime);
  static std::string Entry(const std::string& message);  // at the current local time
  // Newest entry on top.
  static void Add(std::string& logText, const std::string& message);
  // Our text drawing has no rich text: the size tags are left out on screen.
  static std::string PlainText(const std::string& logText);
  // Pushes the box over the bottom quarter of the screen and the text over it,
  // for this frame; only in development runs.
  static void Draw(const std::string& logText);
};

// The object of that name in the behaviour's own scene; a missing one is a
// fault of the layout and ends the step that needed it.
GameObject* FindInOwnScene(const Behaviour& b, const std::string& name);

}  // namespace kelbo
