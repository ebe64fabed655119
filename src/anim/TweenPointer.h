#pragma once
// A pointer bobbing up for ever: 6 units up, a pause, back down (1 s a round).
#include "engine/Behaviour.h"

namespace kelbo {

class TweenPointer : public Behaviour {
 public:
  void Start() override;
};

}  // namespace kelbo
