/*
 * Gives navigation buttons one shared path: check the gate and any running change, then set the
 * flags, click and fade. A refused press returns before any of those steps.
 */
#include "shell/SceneFlow.h"

#include "core/App.h"
#include "engine/Engine.h"
#include "shell/FadeManager.h"
#include "sound/Sound.h"

namespace kelbo {

void FadeTo(const std::string& scene, float interval) {
  if (FadeManager* f = FadeManager::Instance()) f->LoadScene(scene, interval);
}

bool SceneChangeRunning() {
  FadeManager* f = FadeManager::Find();
  return f && f->IsChangingScene();
}

bool NavigateByButton(bool isMenuBtn, const std::string& scene) {
  if (!App::OnClickcheck(isMenuBtn) || SceneChangeRunning()) return false;
  App::setMenuActive(isMenuBtn);
  Sound::PlaySe("key1", 0);
  App::isSceneMove = true;
  FadeTo(scene);
  return true;
}

}  // namespace kelbo
