#include "raising/TweenAnimZoomHand.h"

#include <stdexcept>

#include "core/App.h"
#include "anim/Motion.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace kelbo {

KELBO_BEHAVIOUR(TweenAnimZoomHand);

namespace {
// Scale pop: at once to `from` x base, then to `peak` x base, then back to base,
// the whole timeline on InOutQuart (each step keeps its own OutQuad).
Timeline& Pop(GameObject* o, float bx, float by, float from, float peak, float up, float down) {
  from = Motion::Swell(from);
  peak = Motion::Swell(peak);
  return Tween::Sequence(o)
      .Append(Tween::ScaleTo(o, {bx * from, by * from}, 0.f))
      .Append(Tween::ScaleTo(o, {bx * peak, by * peak}, up))
      .Append(Tween::ScaleTo(o, {bx, by}, down))
      .SetEase(Ease::InOutQuart);
}
}  // namespace

void TweenAnimZoomHand::Configure(const LayoutValues& v) { v.Read("delayTime", delayTime); }

void TweenAnimZoomHand::Awake() {
  // A hit can only reach a hand after its appearance recorded the base, but
  // the layout scale is the right base should one come earlier.
  BaseObjScaleX = gameObject()->Scale().x;
  BaseObjScaleY = gameObject()->Scale().y;
}

void TweenAnimZoomHand::Start() {
  GameObject* o = gameObject();
  o->SetColor(Color::White(0.f));
  BaseObjScaleX = o->Scale().x;
  BaseObjScaleY = o->Scale().y;
  Tween::Sequence(o)
      .Append(Tween::ScaleTo(o, {BaseObjScaleX * 0.5f, BaseObjScaleY * 0.5f}, 0.f))
      .SetDelay(delayTime)
      .OnComplete([this] { StartAnim(); });
}

void TweenAnimZoomHand::KelboAnim(float _delayTime, bool _isEff) {
  auto play = [this, _isEff] {
    if (_isEff)
      HitAnimEff();
    else
      HitAnim();
  };
  if (_delayTime <= 0.f)
    play();
  else
    Invoke("KelboAnim", _delayTime, play);
}

void TweenAnimZoomHand::StartAnim() {
  gameObject()->SetColor(Color::White(1.f));
  Pop(gameObject(), BaseObjScaleX, BaseObjScaleY, 0.5f, 1.2f, 0.3f, 0.3f);
}

void TweenAnimZoomHand::HitAnim() { Pop(gameObject(), BaseObjScaleX, BaseObjScaleY, 0.5f, 2.2f, 0.2f, 0.1f); }

void TweenAnimZoomHand::HitAnimEff() {
  gameObject()->SetColor(Color::White(1.f));
  // Only the latest flash hides the hand again: in a fast combo an earlier
  // hit ends in the very frame a later one shows the hand, and hiding it then
  // would keep the extra hands invisible for as long as the combo lasts.
  const int flash = ++flashCount_;
  Pop(gameObject(), BaseObjScaleX, BaseObjScaleY, 0.5f, 2.2f, 0.2f, 0.1f).OnComplete([this, flash] {
    if (flash == flashCount_) HideAnim();
  });
}

void TweenAnimZoomHand::HideAnim() { gameObject()->SetColor(Color::White(0.f)); }

void TweenAnimZoomHand::KelboAnimHappay() {
  App::isBtnActive = false;
  GameObject* o = gameObject();
  const Vec2 home = o->Position();
  const float top = Motion::Travel(Require("TweenPointY1").Position().y, home.y);
  Tween::Sequence(o)
      .Append(Tween::MoveTo(o, home, 0.f))
      .Append(Tween::MoveTo(o, {home.x, top}, 0.3f))
      .Append(Tween::MoveTo(o, home, 0.5f))
      .SetEase(Ease::InOutQuart)
      .OnComplete([this] { KelboAnimEnd(); });
}

void TweenAnimZoomHand::KelboAnimEnd() { App::isBtnActive = true; }

}  // namespace kelbo
