#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// The menu's close button: it only closes, where BtnMenu toggles.
class BtnMenuClose : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
