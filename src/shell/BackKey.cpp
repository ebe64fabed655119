#include "shell/BackKey.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace kelbo {
namespace {

struct BackButton {
  const char* scene;
  const char* button;
  const char* onlyWhileActive;  // or null
};

// Overlays first; an overlay not listed here (a story, an advert) keeps Esc.
const BackButton kOverlays[] = {
    {"PRIVACY", "ButtonPrivacyClose", nullptr},
    {"MENU", "ButtonMenuClose", nullptr},
    {"HELP", "ButtonHelpClose", nullptr},
    {"RewardScene", "ButtonClose", nullptr},
    {"TRANSFER", "ButtonImportCancel", "ImportSummary"},
    {"TRANSFER", "ButtonTransferClose", nullptr},
};
const BackButton kScreens[] = {
    {"KELBO", "ButtonFood", "FoodSet"},  // the open food plates close
    {"COLLECTION", "ButtonMain", nullptr},
    {"KELBO_INFO", "ButtonCollect", nullptr},
    {"CONFIG", "ButtonMain", nullptr},
    {"RECORDS", "ButtonMain", nullptr},
    {"PLAY_GUIDE", "ButtonHome", nullptr},
    {"RewardScene", "ButtonClose", nullptr},
    {"AdSample", "ButtonTop", nullptr},
};

const Scene* LoadedScene(const Engine& e, const std::string& name, bool additive) {
  for (auto& s : e.scenes())
    if (s->name() == name && s->additive == additive && !s->unloading) return s.get();
  return nullptr;
}

// The first rule of the scene whose gate, if it has one, is showing.
template <size_t N>
const BackButton* Rule(const BackButton (&rules)[N], const Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& r : rules) {
    if (scene->name() != r.scene) continue;
    if (!r.onlyWhileActive) return &r;
    GameObject* gate = scene->Find(r.onlyWhileActive);
    if (gate && gate->ActiveInHierarchy()) return &r;
  }
  return nullptr;
}

GameObject* TargetObject(const Engine& e) {
  auto overlays = e.OverlayNames();
  const BackButton* rule = nullptr;
  const Scene* scene = nullptr;
  if (!overlays.empty()) {
    scene = LoadedScene(e, overlays.back(), true);
    rule = Rule(kOverlays, scene);
  } else {
    scene = LoadedScene(e, e.ActiveSceneName(), false);
    rule = Rule(kScreens, scene);
  }
  if (!rule) return nullptr;
  return scene->Find(rule->button);
}

}  // namespace

bool BackKey::Press(Engine& e) {
  GameObject* o = TargetObject(e);
  if (!o) return false;
  std::string why;
  if (!e.PressButton(o, &why)) {
    Log::Info("Esc: " + why);
    return false;
  }
  return true;
}

}  // namespace kelbo
