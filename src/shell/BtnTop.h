#pragma once
#include "engine/Behaviour.h"

namespace kelbo {

// Back to the title.
class BtnTop : public Behaviour {
 public:
  bool isMenuBtn = false;
  void Configure(const LayoutValues& v) override { v.Read("isMenuBtn", isMenuBtn); }
  void OnClick();
};

}  // namespace kelbo
