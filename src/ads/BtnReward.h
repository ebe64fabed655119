#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// Opens "RewardScene" as a full screen. No gate and no reward type.
class BtnReward : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
