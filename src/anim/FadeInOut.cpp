#include "anim/FadeInOut.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(FadeInOut);

void FadeInOut::Start() {
  GameObject* o = gameObject();
  Tween::Play(Tween::FadeTo(o, 0.f, 1.f).SetEase(Ease::InOutQuint)).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace kelbo
