/*
 * Hides a picture, moves it to a marker and slides it back to where it stood. Configure must come
 * before Start, which needs the declared marker and the delay. Start then sets off two independent
 * timers, one ending in AnimRightIn and the other in ShowMes.
 */
#include "anim/TweenAnimRightIn.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimRightIn);

void TweenAnimRightIn::Configure(const LayoutValues& values) {
  values.Read("delayTime", delayTime);
  values.Read("MesTexObjt", mesTexName_);
  DeclareRef(AnimPointRightIn, "AnimPointRightIn");
  if (!mesTexName_.empty()) DeclareRef(MesTexObjt, mesTexName_);
}

void TweenAnimRightIn::Start() {
  GameObject* o = gameObject();
  o->SetColor(Color::White(0.f));
  GameObject* marker = &*AnimPointRightIn;
  if (!mesTexName_.empty()) MesTexObjt->SetActive(false);
  // Taken before the sequence below moves the picture to the marker; AnimRightIn glides back to
  // this x.
  baseX = o->Position().x;
  Tween::Sequence(o)
      .Append(Tween::MoveXTo(o, marker->Position().x, 0.f))
      .SetDelay(delayTime)
      .OnComplete([this] { AnimRightIn(); });
  // Counts from the start, not from the slide: with a delayTime of 2 the message shows 1.2 s
  // before the picture.
  Invoke("ShowMes", 0.8f, [this] { ShowMes(); });
}

void TweenAnimRightIn::AnimRightIn() {
  GameObject* o = gameObject();
  GameObject* marker = AnimPointRightIn.get();
  if (!marker) throw std::runtime_error("TweenAnimRightIn on " + o->name() + ": the marker is gone");
  o->SetColor(Color::White(1.f));
  Tween::Sequence(o)
      .Append(Tween::MoveXTo(o, marker->Position().x, 0.f))
      .Append(Tween::MoveXTo(o, baseX, 1.f))
      .SetEase(Ease::OutCubic);
}

void TweenAnimRightIn::ShowMes() {
  if (GameObject* mes = MesTexObjt.get()) mes->SetActive(true);
}

}  // namespace kelbo
