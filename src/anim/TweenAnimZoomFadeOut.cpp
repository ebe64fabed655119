#include "anim/TweenAnimZoomFadeOut.h"

#include "anim/ZoomPop.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomFadeOut);

void TweenAnimZoomFadeOut::Configure(const LayoutValues& values) {
  values.Read("delayTime", delayTime);
  values.Read("delayTimeWait", delayTimeWait);
}

void TweenAnimZoomFadeOut::Start() {
  GameObject* o = gameObject();
  o->SetColor(Color::White(0.f));
  BaseObjScaleX = o->localScale.x;
  BaseObjScaleY = o->localScale.y;
  Tween::Sequence(o)
      .Append(Tween::ScaleTo(o, {BaseObjScaleX * 0.5f, BaseObjScaleY * 0.5f}, 0.f))
      .SetDelay(delayTime)
      .OnComplete([this] { StartAnim(); });
}

void TweenAnimZoomFadeOut::StartAnim() {
  GameObject* o = gameObject();
  o->SetColor(Color::White(1.f));
  PlayZoomPop(o, BaseObjScaleX, BaseObjScaleY, {0.5f, 1.2f, 0.3f, 0.3f}).OnComplete([this, o] {
    Tween::Sequence(o).SetDelay(delayTimeWait).OnComplete([o] {
      Tween::Play(Tween::FadeTo(o, 0.f, 0.5f).SetEase(Ease::InOutQuint));
    });
  });
}

}  // namespace kelbo
