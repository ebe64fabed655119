/*
 * Steps a label's alpha through a small state machine in Update, at the pace Configure reads.
 * Start must run first, since it takes the label's colour and sets its alpha to 0.
 */
#include "anim/TweenFadeInOutText.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenFadeInOutText);

void TweenFadeInOutText::Configure(const LayoutValues& values) {
  values.Read("showTime", showTime);
  values.Read("fadeSpeed", fadeSpeed);
}

void TweenFadeInOutText::Start() {
  faidCount = 0;
  textColor = gameObject()->GetColor();
  textColor.a = 0.f;
  gameObject()->SetColor(textColor);
}

void TweenFadeInOutText::Update() {
  // The alpha may overshoot 1 or 0 by one step before the state moves on; drawing clamps it.
  switch (faidCount) {
    case 0:
      if (textColor.a <= 1.0f) {
        textColor.a += fadeSpeed;
        gameObject()->SetColor(textColor);
      } else {
        faidCount = 1;
      }
      break;
    case 1:
      // With showTime 1 and fadeSpeed 0.25 the hold takes five subtracting frames, since 0 still
      // counts, and a sixth moves on.
      if (showTime >= 0.f) showTime -= fadeSpeed;
      else faidCount = 2;
      break;
    case 2:
      if (textColor.a >= 0.f) {
        textColor.a -= fadeSpeed;
        gameObject()->SetColor(textColor);
      } else {
        faidCount = 3;
      }
      break;
    default:
      break;
  }
}

}  // namespace kelbo
