#pragma once
// The settings screen "CONFIG": the music and effect switches stored in the
// player record, applied to App's sound switches, the save slot number, and
// the reading and motion options of the options file.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class ConfigMgr : public Behaviour {
 public:
  static ObjectRef IconCheckSe;
  static ObjectRef IconCheckBgm;
  static int isBgmActive;  // the record's configBgm as of the last music view update
  static int isSeActive;   // the record's configSe as of the last effect view update

  void Configure(const LayoutValues& v) override;
  void Start() override;

  static void DateUpdateBgm();
  static void DateUpdateSe();
  static void ViewSetBgm();
  static void ViewSetSe();
  static void ViewSetData();
  static void ViewSetOptions();
  static void SetView();

  // The switch labels and the slot number (class-wide, as the view calls are).
  static ObjectRef textSe_, textBgm_, textData_;
  static ObjectRef textTextSize_, textTextSpeed_, textReduceMotion_;
};

}  // namespace kelbo
