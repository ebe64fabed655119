/*
 * Brings the engine up and down around a run. StartGame takes ownership of a ready backend;
 * StopGame catches up on the owed save before a headless backend replaces it.
 */
#include "app/GameStart.h"

#include <chrono>

#include "backend/headless/HeadlessBackend.h"
#include "core/App.h"
#include "core/OwedSave.h"
#include "engine/Engine.h"

namespace kelbo {

void StartGame(std::unique_ptr<Backend> backend, const StartSettings& settings) {
  Engine::Reset(std::move(backend));
  Engine& e = Engine::Get();
  e.devMode = settings.dev;
  App::DEBUG_MODE = settings.dev;
  // Seeded before the first scene loads, so a fixed seed covers that scene's draws too.
  e.Seed(settings.seed ? *settings.seed
                       : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  e.LoadScene("LOGO");
}

void StopGame() {
  // The window closed (SIGTERM closes it too) or the script ended.
  OwedSave::CatchUp();
  Engine::Reset(std::make_unique<HeadlessBackend>());
}

}  // namespace kelbo
