/*
 * Loops a sequence between two absolute positions taken from the x at start, so the rounds do not
 * add up to a drift. With reduced motion no tween is made.
 */
#include "anim/TweenArrowLR.h"

#include "anim/Motion.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenArrowLR);

void TweenArrowLR::Start() {
  if (Motion::Reduced()) return;  // an idle loop: holds still
  GameObject* o = gameObject();
  float x0 = o->Position().x;
  Tween::Sequence(o)
      .Append(Tween::MoveXTo(o, x0 + 3.f, 0.4f))
      .AppendInterval(0.1f)
      .Append(Tween::MoveXTo(o, x0, 0.4f).SetEase(Ease::InExpo))
      .SetLoops(-1);
}

}  // namespace kelbo
