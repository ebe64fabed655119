#pragma once
// The game's own automation: command line, window loop and the script
// commands that our end-to-end tests and benchmarks use.
#include <iosfwd>
#include <string>

namespace kelbo {

int RunGame(int argc, char** argv);

// Runs script commands against the current engine; output goes to out,
// failures to err. Returns the process exit code (0 or 1).
int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

// One JSON line describing the game (the "dump" command).
std::string DumpState();

}  // namespace kelbo
