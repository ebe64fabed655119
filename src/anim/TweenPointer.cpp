/*
 * Loops a bob between two absolute heights taken from the y at start, so each round ends exactly
 * where it began. With reduced motion no tween is made.
 */
#include "anim/TweenPointer.h"

#include "anim/Motion.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenPointer);

void TweenPointer::Start() {
  if (Motion::Reduced()) return;  // an idle loop: holds still
  GameObject* o = gameObject();
  float y0 = o->Position().y;
  Tween::Sequence(o)
      .Append(Tween::MoveYTo(o, y0 + 6.f, 0.2f))
      .AppendInterval(0.6f)
      .Append(Tween::MoveYTo(o, y0, 0.2f).SetEase(Ease::OutCubic))
      .SetLoops(-1);
}

}  // namespace kelbo
