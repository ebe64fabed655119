#pragma once
// On-request pop: invisible at half size until StartAnim, then pops from half size past its size and settles.
#include "platform/Behaviour.h"

namespace kelbo {

class TweenAnimZoomSc : public Behaviour {
 public:
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Start() override;
  // Plays the pop; again from its first step when called again.
  void StartAnim();

 private:
  void TakeBase();
  bool baseTaken_ = false;
  bool animCalled_ = false;
};

}  // namespace kelbo
