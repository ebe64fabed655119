#pragma once
// The game's command line: what a player, a packager's launcher or a test
// script may ask for. Parsing never exits or throws; the caller prints the
// message and leaves with the code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelbo {

struct GameOptions {
  bool headless = false;
  bool dev = false;
  bool fullscreen = false;
  bool mute = false;
  std::string dataDir;
  std::string script;
  std::optional<uint32_t> seed;
  int windowWidth = 0;  // 0: fit the display
  int windowHeight = 0;
};

class CommandLine {
 public:
  enum class Action { Run, Help, Version, Error };
  struct Result {
    Action action = Action::Run;
    GameOptions options;
    std::string error;  // one line naming the option, for Action::Error
  };

  static Result Parse(const std::vector<std::string>& args);  // without the program name
  static std::string Usage();
  static std::string VersionLine();
};

}  // namespace kelbo
