#pragma once
// An arrow nudging sideways for ever: 3 units right, a short pause, back (0.9 s a round).
#include "engine/Behaviour.h"

namespace kelbo {

class TweenArrowLR : public Behaviour {
 public:
  void Start() override;
};

}  // namespace kelbo
