#pragma once
// Development button: plays monster story 1, the only way to reach that
// overlay (no screen of the game starts a monster story).
#include "engine/Behaviour.h"

namespace kelbo {

class BtnMonsterStory : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
