#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// Development aid: the advert service's sample screen.
class BtnInter : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
