#pragma once
// On-request pop: invisible at half size until StartAnim, then pops from half
// size past its size and settles.
#include "anim/ZoomPop.h"

namespace kelbo {

class TweenAnimZoomSc : public ZoomOnRequest {
 public:
  TweenAnimZoomSc() : ZoomOnRequest({0.5f, 1.3f, 0.3f, 0.3f}, true) {}
};

}  // namespace kelbo
