#include "shell/SceneFlow.h"

#include "shell/FadeManager.h"

namespace kelbo {

void FadeTo(const std::string& scene, float interval) {
  if (FadeManager* f = FadeManager::Instance()) f->LoadScene(scene, interval);
}

}  // namespace kelbo
