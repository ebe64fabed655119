/*
 * Makes chosen steps of a save fail on demand. A list of name:value pairs, given to Set or taken
 * from KELBO_SAVE_FAULT on first use, fills one shared state; At looks up the error for a named
 * step, and Replacing counts file replacements and can end the process just before or after a
 * chosen one.
 */
#include "core/SaveFault.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/ClassState.h"

namespace kelbo {
namespace {

struct Faults {
  bool loaded = false;
  std::map<std::string, int> steps;
  int killBefore = 0;
  int killAfter = 0;
  int count = 0;
};

Faults& State() {
  static Faults f;
  return f;
}

int ErrnoByName(const std::string& name) {
  if (name == "ENOSPC") return ENOSPC;
  if (name == "EIO") return EIO;
  if (name == "EROFS") return EROFS;
  if (name == "EACCES") return EACCES;
  if (name == "EPERM") return EPERM;
  if (name == "EINVAL") return EINVAL;
  if (name == "ZERO") return SaveFault::WRITES_NOTHING;
  return EIO;
}

// "write:ENOSPC,kill-after:2" gives the step "write" ENOSPC and sets killAfter to 2. Items without
// a colon are skipped, an unknown error name becomes EIO, and a kill value that is not a number
// becomes 0, which kills nothing.
void Parse(const std::string& faults) {
  Faults& f = State();
  f.steps.clear();
  f.killBefore = f.killAfter = 0;
  std::stringstream ss(faults);
  std::string item;
  while (std::getline(ss, item, ',')) {
    const auto colon = item.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = item.substr(0, colon);
    const std::string value = item.substr(colon + 1);
    if (key == "kill-before") f.killBefore = std::atoi(value.c_str());
    else if (key == "kill-after") f.killAfter = std::atoi(value.c_str());
    else f.steps[key] = ErrnoByName(value);
  }
  f.loaded = true;
}

// Set also marks the state loaded, so the environment is not read after it.
Faults& Loaded() {
  Faults& f = State();
  if (!f.loaded) {
    const char* env = std::getenv("KELBO_SAVE_FAULT");
    Parse(env ? env : "");
  }
  return f;
}

}  // namespace

int SaveFault::At(const char* step) {
  const Faults& f = Loaded();
  if (f.steps.empty()) return 0;  // the players' case: no name to look up at each step of a save
  auto it = f.steps.find(step);
  return it == f.steps.end() ? 0 : it->second;
}

void SaveFault::Replacing(bool after) {
  Faults& f = Loaded();
  // Counted only on the call before, so both calls around one replacement see the same number:
  // kill-before:2 ends the process with one replacement done.
  if (!after) ++f.count;
  const int target = after ? f.killAfter : f.killBefore;
  // SIGKILL, as a power cut would: no handler, no flush, no destructor.
#ifdef _WIN32
  // Windows has no SIGKILL; _Exit likewise runs no handler and flushes nothing.
  if (target > 0 && f.count == target) std::_Exit(137);
#else
  if (target > 0 && f.count == target) std::raise(SIGKILL);
#endif
}

void SaveFault::Set(const std::string& faults) {
  Parse(faults);
  // Kill numbers count from this call on.
  State().count = 0;
}

void SaveFault::ResetForTests() { Set(""); }
KELBO_CLASS_RESET(SaveFault, SaveFault::ResetForTests);

int SaveFault::Replacements() { return Loaded().count; }

}  // namespace kelbo
