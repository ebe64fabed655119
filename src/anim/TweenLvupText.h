#pragma once
// On-request pop of a caption: invisible at its own size until StartAnim, then
// pops from half size and stays shown.
#include "anim/ZoomPop.h"

namespace kelbo {

class TweenLvupText : public ZoomOnRequest {
 public:
  float delayTimeWait = 0.f;  // layout value: seconds it holds after the pop

  TweenLvupText() : ZoomOnRequest({0.5f, 1.3f, 0.4f, 0.3f}, false) {}
  void Configure(const LayoutValues& values) override { values.Read("delayTimeWait", delayTimeWait); }

 protected:
  void AfterPop() override;
};

}  // namespace kelbo
