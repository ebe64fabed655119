#pragma once
// Libraries under SDL (ALSA without a sound card, the Wayland client outside
// a session, sound servers) print their own complaints on standard error
// while SDL starts and stops them. While one of these is alive, standard
// error goes nowhere, so the player sees only the game's own lines; with the
// development log echoing (--dev, KELBO_LOG) everything passes.
namespace kelbo {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  [[maybe_unused]] int saved_ = -1;  // the real standard error while quiet (unused where there is none)
};

}  // namespace kelbo
