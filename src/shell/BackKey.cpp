#include "shell/BackKey.h"

#include "engine/Buttons.h"
#include "engine/Engine.h"
#include "engine/InputQueue.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "shell/KeyControl.h"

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
    {"TOP", "ButtonNewGameCancel", "NewGameConfirm"},  // the open new-game question is answered "no"
};

// Panels that take Esc before any overlay's rule: the reward's collect panel
// keeps Esc (the player takes the reward or closes it with ×).
const char* const kEscKeepers[] = {"popAddUICrysGet"};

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

GameObject* ActiveIn(const Engine& e, const char* name) { return e.Find(name, Match::Shown); }

GameObject* TargetObject(const Engine& e) {
  // A full-screen advert is on top of everything: Esc is its own ×, once the
  // × shows, and nothing before.
  if (ActiveIn(e, "AdVeil")) return ActiveIn(e, "ButtonAdClose");
  for (const char* keeper : kEscKeepers)
    if (ActiveIn(e, keeper)) return nullptr;
  auto overlays = e.OverlayNames();
  const BackButton* rule = nullptr;
  const Scene* scene = nullptr;
  if (!overlays.empty()) {
    scene = e.scenes().Overlay(overlays.back());
    rule = Rule(kOverlays, scene);
  } else {
    scene = e.scenes().CurrentScreen();
    rule = Rule(kScreens, scene);
  }
  if (!rule) return nullptr;
  return scene->Find(rule->button);
}

}  // namespace

// Keys and pad buttons reach the game through the input queue, in order with
// taps: the back key (Esc, a pad's B) here, every other one to the keyboard
// control.
KELBO_KEY_HANDLER([](const InputEvent& ev) {
  if (ev.key == InputKey::Back && ev.down) {
    BackKey::Press(Engine::Get());
  } else {
    KeyControl::Handle(ev);
  }
});

bool BackKey::Press(Engine& e) {
  GameObject* o = TargetObject(e);
  if (!o) return false;
  std::string why;
  if (!Buttons::Press(o, &why)) {
    Log::Info("Esc: " + why);
    return false;
  }
  return true;
}

}  // namespace kelbo
