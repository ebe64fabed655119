#include "anim/ZoomPop.h"

#include "anim/Motion.h"

namespace kelbo {

Timeline& PlayZoomPop(GameObject* obj, float baseX, float baseY, const ZoomPopShape& shape) {
  // The start size at once: its tween step only lands with the next tween
  // pass, and the object is already visible for the frame in between.
  // With fewer motions it simply appears at its size, for the pop's time.
  const float from = Motion::Swell(shape.from), peak = Motion::Swell(shape.peak);
  obj->SetScale({baseX * from, baseY * from});
  return Tween::Sequence(obj)
      .Append(Tween::ScaleTo(obj, {baseX * from, baseY * from}, 0.f))
      .Append(Tween::ScaleTo(obj, {baseX * peak, baseY * peak}, shape.peakTime))
      .Append(Tween::ScaleTo(obj, {baseX, baseY}, shape.backTime))
      .SetEase(Ease::InOutQuart);
}

void ZoomEntrance::Configure(const LayoutValues& values) { values.Read("delayTime", delayTime); }

void ZoomEntrance::Start() {
  GameObject* o = gameObject();
  o->SetColor(Color::White(0.f));
  BaseObjScaleX = o->localScale.x;
  BaseObjScaleY = o->localScale.y;
  // Waits at half size, still invisible, until the entrance.
  Tween::Sequence(o)
      .Append(Tween::ScaleTo(o, {BaseObjScaleX * 0.5f, BaseObjScaleY * 0.5f}, 0.f))
      .SetDelay(delayTime)
      .OnComplete([this] { StartAnim(); });
}

void ZoomEntrance::StartAnim() {
  gameObject()->SetColor(Color::White(1.f));
  PlayZoomPop(gameObject(), BaseObjScaleX, BaseObjScaleY, shape_).OnComplete([this] { AfterPop(); });
}

void ZoomOnRequest::TakeBase() {
  if (baseTaken_) return;
  baseTaken_ = true;
  BaseObjScaleX = gameObject()->localScale.x;
  BaseObjScaleY = gameObject()->localScale.y;
}

void ZoomOnRequest::Start() {
  TakeBase();
  if (animCalled_) return;  // asked to pop before its screen started: do not hide it again
  GameObject* o = gameObject();
  o->SetColor(Color::White(0.f));
  if (halfSize_) o->SetScale({BaseObjScaleX * 0.5f, BaseObjScaleY * 0.5f});
}

void ZoomOnRequest::StartAnim() {
  TakeBase();
  animCalled_ = true;
  gameObject()->SetColor(Color::White(1.f));
  PlayZoomPop(gameObject(), BaseObjScaleX, BaseObjScaleY, shape_).OnComplete([this] { AfterPop(); });
}

}  // namespace kelbo
