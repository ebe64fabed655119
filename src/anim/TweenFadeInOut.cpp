/*
 * Chains two sequences on one object: the fade-out is built only when the fade-in completes, so
 * the times add up as 0.5 + 2 + 0.2 + 1 s.
 */
#include "anim/TweenFadeInOut.h"

#include "engine/Registry.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenFadeInOut);

void TweenFadeInOut::Start() {
  GameObject* o = gameObject();
  fadeImage = o;
  o->SetAlpha(0.f);  // keeps its tint
  Tween::Sequence(o)
      .PrependInterval(0.5f)
      .Append(Tween::FadeTo(o, 1.f, 2.f).SetEase(Ease::InOutQuint))
      .OnComplete([o] {
        Tween::Sequence(o).PrependInterval(0.2f).Append(Tween::FadeTo(o, 0.f, 1.f));
      });
}

}  // namespace kelbo
