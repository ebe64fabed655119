#pragma once
// The settings buttons: opening the settings screen, the two sound switches,
// the reading and motion options, and the way back to the raising screen.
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
  // The reading and motion options: each press moves to the next choice.
  void OnClickTextSize();
  void OnClickTextSpeed();
  void OnClickReduceMotion();
};

}  // namespace kelbo
