#pragma once
// Files the player drops on the window, handed to the part of the game that
// takes them (set once at start-up; the engine knows no more about them).
#include <string>

namespace kelbo {

class FileDrop {
 public:
  using Handler = void (*)(const std::string& file);
  static void SetHandler(Handler h) { handler() = h; }
  // False when nothing takes dropped files.
  static bool Deliver(const std::string& file) {
    if (!handler()) return false;
    handler()(file);
    return true;
  }

 private:
  static Handler& handler() {
    static Handler h = nullptr;
    return h;
  }
};

}  // namespace kelbo
