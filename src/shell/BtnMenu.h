#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// Menu toggle: the gate without its menu clause, so it both opens and closes.
class BtnMenu : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
