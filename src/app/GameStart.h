#pragma once
// How the program starts, for every entry: the desktop's main (also the
// Windows build's), the browser page and the tests that start it whole.
//   RunGame    the desktop start: options, start-up checks, the save folder's
//              lock, the backend (window or headless), then StartGame and the
//              window loop or the script
//   StartGame  what every entry does once its backend is ready: a new engine
//              on it, the development switch, the seed, the first scene
//   StopGame   what every entry does at its end: the owed save, the backend let go
#include <cstdint>
#include <memory>
#include <optional>

namespace kelbo {

class Backend;

int RunGame(int argc, char** argv);

struct StartSettings {
  bool dev = false;                // development aids (debug panels, the log echoed)
  std::optional<uint32_t> seed;    // none: from the clock
};
void StartGame(std::unique_ptr<Backend> backend, const StartSettings& settings);
void StopGame();

}  // namespace kelbo
