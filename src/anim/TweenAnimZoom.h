#pragma once
// Entrance pop: invisible until `delayTime`, then pops from half size past its size and settles.
#include "anim/ZoomPop.h"

namespace kelbo {

class TweenAnimZoom : public ZoomEntrance {
 public:
  TweenAnimZoom() : ZoomEntrance({0.5f, 1.2f, 0.3f, 0.3f}) {}
};

}  // namespace kelbo
