#pragma once
// On-request pop of a caption: invisible at its own size until StartAnim, then
// pops from half size and stays shown.
#include "platform/Behaviour.h"

namespace kelbo {

class TweenLvupText : public Behaviour {
 public:
  float delayTimeWait = 0.f;  // layout value: seconds it holds after the pop
  float BaseObjScaleX = 1.f;
  float BaseObjScaleY = 1.f;

  void Configure(const LayoutValues& values) override;
  void Start() override;
  // Plays the pop; again from its first step when called again.
  void StartAnim();

 private:
  void TakeBase();
  bool baseTaken_ = false;
  bool animCalled_ = false;
};

}  // namespace kelbo
