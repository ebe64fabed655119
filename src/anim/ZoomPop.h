#pragma once
// The pop shared by the zoom family: jump to `from` x base, swell to `peak` x
// base, settle back on base; the whole timeline runs on InOutQuart while each
// step keeps its own OutQuad.
#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace kelbo {

struct ZoomPopShape {
  float from;      // x base, set at once
  float peak;      // x base
  float peakTime;  // seconds to the peak
  float backTime;  // seconds from the peak back to base
};

Timeline& PlayZoomPop(GameObject* obj, float baseX, float baseY, const ZoomPopShape& shape);

}  // namespace kelbo
