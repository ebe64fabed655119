#pragma once
// The buttons of the information screen: both hands, previous and next
// character, and the ways back.
#include "engine/Behaviour.h"

namespace kelbo {

class KelboCharInfo;

class BtnKelboInfo : public Behaviour {
 public:
  bool isMenuBtn = false;
  KelboCharInfo* KelboCharScr = nullptr;

  void Configure(const LayoutValues& v) override;
  void Awake() override;

  void OnClickL();
  void OnClickR();
  void OnClickCharChangePrev();
  void OnClickCharChangeNext();
  void OnClickGoToMain();
  void OnClickGoToCollect();

 private:
  KelboCharInfo& Char();
  void GoTo(const char* scene);
};

}  // namespace kelbo
