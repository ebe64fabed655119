#pragma once
// Idle breathing of a creature picture: it sinks and widens a little, then
// rises and narrows back, 1.4 s a breath; a random start delay keeps several
// pictures on one screen out of step.
#include "engine/Behaviour.h"

namespace kelbo {

class TweenHomeMon : public Behaviour {
 public:
  float baseScale = 1.f;     // layout value
  bool useDelayTime = true;  // layout value

  void Configure(const LayoutValues& values) override;
  void Start() override;
};

}  // namespace kelbo
