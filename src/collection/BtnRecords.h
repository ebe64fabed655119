#pragma once
// The menu's "きろく" button: to the records screen.
#include "engine/Behaviour.h"

namespace kelbo {

class BtnRecords : public Behaviour {
 public:
  void OnClick();
};

}  // namespace kelbo
