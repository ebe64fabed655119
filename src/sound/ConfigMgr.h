#pragma once
// The settings screen "CONFIG": the music and effect switches stored in the
// player record, applied to App's sound switches, the save slot number, and
// the reading and motion options of the options file.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

// ConfigMgr's class-wide state with its start values (a reset puts them back).
struct ConfigMgrState {
  ObjectRef IconCheckSe;
  ObjectRef IconCheckBgm;
  int isBgmActive = 1;  // the record's configBgm as of the last music view update
  int isSeActive = 1;   // the record's configSe as of the last effect view update
  ObjectRef textSe_;
  ObjectRef textBgm_;
  ObjectRef textData_;
  ObjectRef textTextSize_;  // the reading and motion options
  ObjectRef textTextSpeed_;
  ObjectRef textReduceMotion_;
};

class ConfigMgr : public Behaviour {
 public:
  using State = ConfigMgrState;
  static inline State state;
  static inline ObjectRef& IconCheckSe = state.IconCheckSe;
  static inline ObjectRef& IconCheckBgm = state.IconCheckBgm;
  static inline int& isBgmActive = state.isBgmActive;  // the record's configBgm as of the last music view update
  static inline int& isSeActive = state.isSeActive;   // the record's configSe as of the last effect view update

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
  static inline ObjectRef& textSe_ = state.textSe_;
  static inline ObjectRef& textBgm_ = state.textBgm_;
  static inline ObjectRef& textData_ = state.textData_;
  static inline ObjectRef& textTextSize_ = state.textTextSize_;
  static inline ObjectRef& textTextSpeed_ = state.textTextSpeed_;
  static inline ObjectRef& textReduceMotion_ = state.textReduceMotion_;
};

}  // namespace kelbo
