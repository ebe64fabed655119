/*
 * Starts one endless yoyo tween on the object's alpha, unless reduced motion is on when the
 * behaviour starts.
 */
#include "anim/FadeInOut.h"

#include "anim/Motion.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(FadeInOut);

void FadeInOut::Start() {
  if (Motion::Reduced()) return;  // an idle blink: stays shown
  GameObject* o = gameObject();
  Tween::Play(Tween::FadeTo(o, 0.f, 1.f).SetEase(Ease::InOutQuint)).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace kelbo
