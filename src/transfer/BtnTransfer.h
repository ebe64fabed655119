#pragma once
// The settings screen's "データひきつぎ" button: opens the transfer overlay.
#include "engine/Behaviour.h"

namespace kelbo {

class BtnTransfer : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
