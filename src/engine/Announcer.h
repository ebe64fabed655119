#pragma once
// What a screen reader says: the game hands short texts here (a story line
// once it is typed out, the focused button's name, the screen's name) and the
// backend passes them on (the page's live region in the browser; a log line
// on the desktop under --dev; nothing headless). The texts said since the
// last Take are also kept, so the scripted driver and tests can read them.
#include <string>
#include <vector>

namespace kelbo {

class Announcer {
 public:
  // Says text (an empty one is nothing to say).
  static void Say(const std::string& text);
  // What was said since the last call, oldest first.
  static std::vector<std::string> Take();
  static void Reset();
};

}  // namespace kelbo
