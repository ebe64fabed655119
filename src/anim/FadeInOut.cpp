/*
 * Starts one yoyo tween on the object's alpha; the loop count of -1 never ends.
 */
#include "anim/FadeInOut.h"

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(FadeInOut);

void FadeInOut::Start() {
  GameObject* o = gameObject();
  Tween::Play(Tween::FadeTo(o, 0.f, 1.f).SetEase(Ease::InOutQuint)).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace kelbo
