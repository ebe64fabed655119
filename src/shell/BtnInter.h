#pragma once
#include "platform/Behaviour.h"

namespace kelbo {

// Development aid: the advert service's sample screen.
class BtnInter : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
