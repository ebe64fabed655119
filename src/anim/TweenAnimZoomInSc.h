#pragma once
// On-request zoom-in: invisible at half size until StartAnim, then drops in
// from three times its size, dips below it and settles.
#include "anim/ZoomPop.h"

namespace kelbo {

class TweenAnimZoomInSc : public ZoomOnRequest {
 public:
  TweenAnimZoomInSc() : ZoomOnRequest({3.0f, 0.6f, 0.3f, 0.3f}, true) {}
};

}  // namespace kelbo
