/*
 * Adds a wait and a half-second fade through the AfterPop hook, which ZoomEntrance calls when its
 * pop completes.
 */
#include "anim/TweenAnimZoomFadeOut.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomFadeOut);

void TweenAnimZoomFadeOut::Configure(const LayoutValues& values) {
  // Without the base call delayTime would stay 0.
  ZoomEntrance::Configure(values);
  values.Read("delayTimeWait", delayTimeWait);
}

void TweenAnimZoomFadeOut::AfterPop() {
  GameObject* o = gameObject();
  Tween::Sequence(o).SetDelay(delayTimeWait).OnComplete([o] {
    Tween::Play(Tween::FadeTo(o, 0.f, 0.5f).SetEase(Ease::InOutQuint));
  });
}

}  // namespace kelbo
