// The overlay calls of App: each one sets its flag, then loads or unloads the
// overlay scene. They never wait for the unload to finish.
#include "core/App.h"
#include "engine/Engine.h"

namespace kelbo {
namespace {
void Show(const char* scene) { Engine::Get().LoadSceneAdditive(scene); }
void Hide(const char* scene) {
  Engine::Get().UnloadScene(scene);
  Engine::Get().ReleaseUnusedResources();
}
}  // namespace

void App::ShowMenu() { Show("MENU"); }
void App::HideMenu() { Hide("MENU"); }
void App::ShowHelp() { Show("HELP"); }
void App::HideHelp() { Hide("HELP"); }

void App::ShowRewardScene() {
  isAnimSceneActive = true;
  Show("RewardScene");
}
void App::HideRewardScene() {
  isAnimSceneActive = false;
  Hide("RewardScene");
}
void App::ShowInterstitialScene() {
  isAnimSceneActive = true;
  Show("InterstitialScene");
}
void App::HideInterstitialScene() {
  isAnimSceneActive = false;
  Hide("InterstitialScene");
}

}  // namespace kelbo
