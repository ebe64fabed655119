#pragma once
// Endless blinking of a sprite: its alpha goes to 0 and back, a second each way.
#include "engine/Behaviour.h"

namespace kelbo {

class FadeInOut : public Behaviour {
 public:
  void Start() override;
};

}  // namespace kelbo
