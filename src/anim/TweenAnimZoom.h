#pragma once
// Entrance pop: invisible until `delayTime`, then pops from half size past its size and settles.
#include "platform/Behaviour.h"

namespace kelbo {

class TweenAnimZoom : public Behaviour {
 public:
  float delayTime = 0.f;  // layout value: seconds before the entrance
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Configure(const LayoutValues& values) override;
  void Start() override;
  void StartAnim();
};

}  // namespace kelbo
