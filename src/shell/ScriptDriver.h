#pragma once
// The scripted driver: the script commands that our end-to-end tests,
// benchmarks and the browser page use (the start is app/GameStart.h).
#include <iosfwd>
#include <string>

namespace kelbo {

// Runs script commands against the current engine; output goes to out,
// failures to err. Returns the process exit code (0 or 1).
int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

// One JSON line describing the game (the "dump" command).
std::string DumpState();

}  // namespace kelbo
