#include "shell/OverlayFlag.h"

#include "core/App.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(OverlayFlag);

bool* OverlayFlag::FlagNamed(const std::string& name) {
  if (name == "isMenuActive") return &App::isMenuActive;
  if (name == "isHelpActive") return &App::isHelpActive;
  if (name == "isAnimSceneActive") return &App::isAnimSceneActive;
  if (name == "isSpeakActive") return &App::isSpeakActive;
  if (name == "isPopupActive") return &App::isPopupActive;
  Log::Error("OverlayFlag: unknown flag " + name);
  return nullptr;
}

void OverlayFlag::Configure(const LayoutValues& v) { v.Read("flag", flag); }

// Raised again on creation: an overlay closed and reopened between two frames
// loses its old copy (which lowers the flag) just before the new one arrives.
void OverlayFlag::Awake() {
  if (bool* f = FlagNamed(flag)) *f = true;
}

void OverlayFlag::OnDestroy() {
  if (bool* f = FlagNamed(flag)) *f = false;
}

}  // namespace kelbo
