#pragma once
// Ties one of App's overlay flags to the overlay it stands for: the flag is up
// while the overlay exists and is lowered when the overlay goes away for any
// reason (closed, or wiped by a full scene change), so it can never outlive it
// and keep the gated buttons refusing.
#include <string>

#include "engine/Behaviour.h"

namespace kelbo {

class OverlayFlag : public Behaviour {
 public:
  std::string flag;  // "isMenuActive", "isHelpActive", "isAnimSceneActive" or "isSpeakActive"

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void OnDestroy() override;

  // The App flag of that name; null (and an error in the log) for another name.
  static bool* FlagNamed(const std::string& name);
};

}  // namespace kelbo
