#include "engine/Storage.h"

#include <SDL.h>

#include <utility>

#include "engine/ClassState.h"

namespace kelbo {
namespace {
struct State {
  std::string dir;
  bool looked = false;  // the per-user path was asked for (an answer of "" is kept)
  std::pair<std::string, std::string> resolved;  // folder name, where it really is
  void (*savedHook)() = nullptr;
};
State& S() {
  static State state;
  return state;
}

std::string WithoutTrailingSlashes(std::string p) {
  // SDL's Windows pref path ends in a backslash.
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return p;
}
}  // namespace

std::string Storage::PersistentDataPath() {
  State& s = S();
  if (!s.looked) {
    s.looked = true;
    // Never the current folder: a save there would be lost to the player.
    if (char* pref = SDL_GetPrefPath("kelbo", "kelbo")) {
      s.dir = WithoutTrailingSlashes(pref);
      SDL_free(pref);
    }
  }
  return s.dir;
}

void Storage::SetPersistentDataPath(const std::string& dir) {
  S().dir = WithoutTrailingSlashes(dir);
  S().looked = !dir.empty();
  S().resolved = {};
}

std::string Storage::Folder(const std::string& name) {
  if (S().resolved.first == name) return S().resolved.second;
  return PersistentDataPath() + "/" + name;
}

void Storage::SetResolvedFolder(const std::string& name, const std::string& resolved) {
  S().resolved = {name, WithoutTrailingSlashes(resolved)};
}

void Storage::Reset() { S() = State{}; }

void Storage::SetSavedHook(void (*hook)()) { S().savedHook = hook; }
// The folder is the world's own setting (the save bank's reset reads it), so
// a reset drops only the hook.
KELBO_CLASS_RESET(Storage, [] { S().savedHook = nullptr; });

void Storage::Saved() {
  if (S().savedHook) S().savedHook();
}

}  // namespace kelbo
