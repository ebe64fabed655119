#pragma once
// Entrance pop that does not stay: after the pop it waits `delayTimeWait`
// seconds and fades out.
#include "platform/Behaviour.h"

namespace kelbo {

class TweenAnimZoomFadeOut : public Behaviour {
 public:
  float delayTime = 0.f;      // layout value: seconds before the entrance
  float delayTimeWait = 0.f;  // layout value: seconds shown before the fade-out
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Configure(const LayoutValues& values) override;
  void Start() override;
  void StartAnim();
};

}  // namespace kelbo
