#include "anim/TweenLvupText.h"

#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenLvupText);

// The hold after the pop ends nothing: the caption stays shown.
void TweenLvupText::AfterPop() { Tween::Sequence(gameObject()).SetDelay(delayTimeWait); }

}  // namespace kelbo
