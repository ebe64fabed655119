#pragma once
// The buttons of the collection list: a cell's information button and the
// way back to the raising screen.
#include "engine/Behaviour.h"

namespace kelbo {

class BtnKelboCollect : public Behaviour {
 public:
  bool isMenuBtn = false;
  int charId = 0;  // written by the list cell that holds the button

  void Configure(const LayoutValues& v) override;

  void OnClickGoToInfo();
  void OnClickGoToMain();
};

}  // namespace kelbo
