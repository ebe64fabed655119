#pragma once
// The settings buttons: opening the settings screen, the two switches, and
// the way back to the raising screen.
#include "engine/Behaviour.h"

namespace kelbo {

class BtnConfig : public Behaviour {
 public:
  bool isMenuBtn = false;
  void Configure(const LayoutValues& v) override { v.Read("isMenuBtn", isMenuBtn); }

  void OnClickTop();
  void OnClickBgm();
  void OnClickSe();
  void OnClickMain();
};

}  // namespace kelbo
