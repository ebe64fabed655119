#pragma once
// Entrance zoom-in: invisible until `delayTime`, then drops in from three
// times its size, dips below it and settles.
#include "anim/ZoomPop.h"

namespace kelbo {

class TweenAnimZoomIn : public ZoomEntrance {
 public:
  TweenAnimZoomIn() : ZoomEntrance({3.0f, 0.6f, 0.3f, 0.3f}) {}
};

}  // namespace kelbo
