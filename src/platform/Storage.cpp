/*
 * Keeps the save directory and a single hook in function-local statics. PersistentDataPath asks
 * SDL on first need and keeps the answer until SetPersistentDataPath or Reset replaces it.
 */
#include "platform/Storage.h"

#include <SDL.h>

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
      while (!p.empty() && (p.back() == '/' || p.back() == '\\')) p.pop_back();
      Dir() = p;
    } else {
      // The fallback is stored like a real path, so SDL is not asked again.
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

void Storage::Saved() {
  if (SavedHook()) SavedHook()();
}

}  // namespace kelbo
