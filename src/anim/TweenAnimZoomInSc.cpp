#include "anim/TweenAnimZoomInSc.h"

#include "anim/ZoomPop.h"
#include "platform/GameObject.h"
#include "platform/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomInSc);

void TweenAnimZoomInSc::TakeBase() {
  if (baseTaken_) return;
  baseTaken_ = true;
  BaseObjScaleX = gameObject()->localScale.x;
  BaseObjScaleY = gameObject()->localScale.y;
}

void TweenAnimZoomInSc::Start() {
  TakeBase();
  if (animCalled_) return;  // asked to pop before its screen started: do not hide it again
  GameObject* o = gameObject();
  o->SetColor(Color::White(0.f));
  o->localScale = {BaseObjScaleX * 0.5f, BaseObjScaleY * 0.5f};
}

void TweenAnimZoomInSc::StartAnim() {
  TakeBase();
  animCalled_ = true;
  gameObject()->SetColor(Color::White(1.f));
  PlayZoomPop(gameObject(), BaseObjScaleX, BaseObjScaleY, {3.0f, 0.6f, 0.3f, 0.3f});
}

}  // namespace kelbo
