#include "anim/ZoomPop.h"

namespace kelbo {

Timeline& PlayZoomPop(GameObject* obj, float baseX, float baseY, const ZoomPopShape& shape) {
  return Tween::Sequence(obj)
      .Append(Tween::ScaleTo(obj, {baseX * shape.from, baseY * shape.from}, 0.f))
      .Append(Tween::ScaleTo(obj, {baseX * shape.peak, baseY * shape.peak}, shape.peakTime))
      .Append(Tween::ScaleTo(obj, {baseX, baseY}, shape.backTime))
      .SetEase(Ease::InOutQuart);
}

}  // namespace kelbo
