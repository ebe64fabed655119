#include "anim/TweenHomeMon.h"

#include "anim/Motion.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenHomeMon);

void TweenHomeMon::Configure(const LayoutValues& values) {
  values.Read("baseScale", baseScale);
  values.Read("useDelayTime", useDelayTime);
}

void TweenHomeMon::Start() {
  GameObject* o = gameObject();
  // Drawn even when unused, so the sequence of random draws does not depend on the layout.
  int r = Engine::Get().RandomRange(1, 49);
  float d = useDelayTime ? static_cast<float>(r) / 100.f : 0.f;
  if (Motion::Reduced()) return;  // breathing is an idle loop: holds still
  float y0 = o->Position().y;
  float b = baseScale;
  Tween::Sequence(o)
      .Append(Tween::ScaleTo(o, {b, b}, 0.f))
      .Append(Tween::ScaleTo(o, {b * 1.01f, b * 0.99f}, 0.8f))
      .Append(Tween::ScaleTo(o, {b, b}, 0.6f))
      .SetDelay(d)
      .SetLoops(-1);
  Tween::Sequence(o)
      .Append(Tween::MoveYTo(o, y0 - 0.6f, 0.8f))
      .Append(Tween::MoveYTo(o, y0, 0.6f))
      .SetDelay(d)
      .SetLoops(-1);
}

}  // namespace kelbo
