#pragma once
// Entrance pop that does not stay: after the pop it waits `delayTimeWait`
// seconds and fades out.
#include "anim/ZoomPop.h"

namespace kelbo {

class TweenAnimZoomFadeOut : public ZoomEntrance {
 public:
  float delayTimeWait = 0.f;  // layout value: seconds shown before the fade-out

  TweenAnimZoomFadeOut() : ZoomEntrance({0.5f, 1.2f, 0.3f, 0.3f}) {}
  void Configure(const LayoutValues& values) override;

 protected:
  void AfterPop() override;
};

}  // namespace kelbo
