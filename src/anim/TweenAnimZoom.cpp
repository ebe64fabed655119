#include "anim/TweenAnimZoom.h"

#include "anim/ZoomPop.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoom);

void TweenAnimZoom::Configure(const LayoutValues& values) { values.Read("delayTime", delayTime); }

void TweenAnimZoom::Start() {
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

void TweenAnimZoom::StartAnim() {
  gameObject()->SetColor(Color::White(1.f));
  PlayZoomPop(gameObject(), BaseObjScaleX, BaseObjScaleY, {0.5f, 1.2f, 0.3f, 0.3f});
}

}  // namespace kelbo
