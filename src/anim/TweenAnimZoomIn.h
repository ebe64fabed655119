#pragma once
// Entrance zoom-in: invisible until `delayTime`, then drops in from three times its size, dips below it and settles.
#include "platform/Behaviour.h"

namespace kelbo {

class TweenAnimZoomIn : public Behaviour {
 public:
  float delayTime = 0.f;  // layout value: seconds before the entrance
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Configure(const LayoutValues& values) override;
  void Start() override;
  void StartAnim();
};

}  // namespace kelbo
