#pragma once
// A clean world (as NewHeadlessWorld) on the window backend, under SDL's dummy
// drivers (540 x 810).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "support/World.h"

namespace kelbo::test {

// The backend the engine now owns, or null (and a failed test) when no window opens.
inline SdlBackend* NewWindowWorld(const std::string& dataDir = "") {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto sdl = std::make_unique<SdlBackend>();
  std::string why;
  if (!sdl->Init(&why)) {
    ADD_FAILURE() << "cannot open the window: " << why;
    return nullptr;
  }
  return &NewHeadlessWorld(std::move(sdl), dataDir);
}

}  // namespace kelbo::test
