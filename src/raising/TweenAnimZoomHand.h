#pragma once
// One hand of the creature: pops in when it first becomes active, zooms on
// each hit (extra hands flash in and fade out again), and does the happy hop
// at the end of an evolution. The information screen uses it as well.
#include "engine/Behaviour.h"

namespace kelbo {

class TweenAnimZoomHand : public Behaviour {
 public:
  float delayTime = 0.f;  // layout value: wait before the appearance pop
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;  // the appearance: runs the first frame the hand is active

  void KelboAnim(float _delayTime, bool _isEff);
  void KelboAnimHappay();
  void StartAnim();
  void HitAnim();
  void HitAnimEff();
  void HideAnim();
  void KelboAnimEnd();

 private:
  int flashCount_ = 0;
};

}  // namespace kelbo
