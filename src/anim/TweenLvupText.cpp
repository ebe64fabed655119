#include "anim/TweenLvupText.h"

#include "anim/ZoomPop.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenLvupText);

void TweenLvupText::Configure(const LayoutValues& values) { values.Read("delayTimeWait", delayTimeWait); }

void TweenLvupText::TakeBase() {
  if (baseTaken_) return;
  baseTaken_ = true;
  BaseObjScaleX = gameObject()->localScale.x;
  BaseObjScaleY = gameObject()->localScale.y;
}

void TweenLvupText::Start() {
  TakeBase();
  if (animCalled_) return;  // asked to pop before its screen started: do not hide it again
  gameObject()->SetColor(Color::White(0.f));
}

void TweenLvupText::StartAnim() {
  TakeBase();
  animCalled_ = true;
  GameObject* o = gameObject();
  o->SetColor(Color::White(1.f));
  // The hold after the pop ends nothing: the caption stays shown.
  PlayZoomPop(o, BaseObjScaleX, BaseObjScaleY, {0.5f, 1.3f, 0.4f, 0.3f}).OnComplete([this, o] {
    Tween::Sequence(o).SetDelay(delayTimeWait);
  });
}

}  // namespace kelbo
