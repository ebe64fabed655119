#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// The title screen: registers the game's sounds, opens the gate.
class TopMgr : public Behaviour {
 public:
  void Awake() override;
  void Start() override;
};

}  // namespace kelbo
