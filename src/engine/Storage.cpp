#include "engine/Storage.h"

#include <SDL.h>

#include "engine/ClassState.h"

namespace kelbo {
namespace {
std::string& Dir() {
  static std::string dir;
  return dir;
}
using Hook = void (*)();
Hook& SavedHook() {
  static Hook hook = nullptr;
  return hook;
}
}  // namespace

std::string Storage::PersistentDataPath() {
  if (Dir().empty()) {
    if (char* pref = SDL_GetPrefPath("kelbo", "kelbo")) {
      std::string p(pref);
      SDL_free(pref);
      while (!p.empty() && p.back() == '/') p.pop_back();
      Dir() = p;
    } else {
      Dir() = ".";
    }
  }
  return Dir();
}

void Storage::SetPersistentDataPath(const std::string& dir) {
  Dir() = dir;
  while (Dir().size() > 1 && Dir().back() == '/') Dir().pop_back();
}

void Storage::Reset() {
  Dir().clear();
  SavedHook() = nullptr;
}

void Storage::SetSavedHook(void (*hook)()) { SavedHook() = hook; }
// The folder is the world's own setting (the save bank's reset reads it), so
// a reset drops only the hook.
KELBO_CLASS_RESET(Storage, [] { SavedHook() = nullptr; });

void Storage::Saved() {
  if (SavedHook()) SavedHook()();
}

}  // namespace kelbo
