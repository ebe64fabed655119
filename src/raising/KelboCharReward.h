#pragma once
// The creature on the reward pop-up: the character the raising screen shows.
#include "engine/Behaviour.h"

namespace kelbo {

class KelboCharReward : public Behaviour {
 public:
  void Start() override;
};

}  // namespace kelbo
