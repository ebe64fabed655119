#pragma once
// A headless world with the first scene loaded (App, fader, camera) and a
// fresh save folder.
#include "core/App.h"
#include "core/DataBank.h"
#include "engine/Tween.h"
#include "shell/FadeManager.h"
#include "sound/Sound.h"
#include "support/World.h"

namespace kelbo::test {

inline HeadlessBackend& NewShellWorld() {
  HeadlessBackend& backend = NewHeadlessWorld(FreshDir("shell"));
  Engine::Get().LoadScene("LOGO");
  Engine::Get().Step();
  return backend;
}

}  // namespace kelbo::test
