#pragma once
// Opens the play guide, normally or in tutorial mode.
#include "engine/Behaviour.h"

namespace kelbo {

class BtnPlayGuide : public Behaviour {
 public:
  bool isMenuBtn = false;

  void Configure(const LayoutValues& v) override { v.Read("isMenuBtn", isMenuBtn); }

  void OnClick();
  void OnClickTuto();

 private:
  void Open(bool tutorial);
};

}  // namespace kelbo
