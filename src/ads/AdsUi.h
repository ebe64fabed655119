#pragma once
// What the advert screens share: the development log panel of the reward and
// interstitial overlays, and finding the screen objects they need.
#include <ctime>
#include <string>
#include <vector>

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
  // The text without its size tags (our text drawing has no rich text; the
  // panel applies the sizes itself).
  static std::string PlainText(const std::string& logText);
  // Consecutive lines of one size (from an entry's leading size tag, else
  // defaultSize), with the tags left out.
  struct Block {
    int size;
    std::string text;
    int lines;
  };
  static std::vector<Block> Blocks(const std::string& logText, int defaultSize);
  // Pushes the box over the bottom quarter of the screen and the entries over
  // it at their own sizes, for this frame; only in development runs.
  static void Draw(const std::string& logText);
  static constexpr float kLineSpacing = 1.15f;  // as the window draws screen texts
};

// The object of that name in the behaviour's own scene; a missing one is a
// fault of the layout and ends the step that needed it.
GameObject* FindInOwnScene(const Behaviour& b, const std::string& name);

}  // namespace kelbo
