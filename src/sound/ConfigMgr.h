#pragma once
// The settings screen "CONFIG": the music and effect switches stored in the
// player record, applied to App's sound switches, and the save slot number.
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
  static void SetView();

  // The switch labels and the slot number (class-wide, as the view calls are).
  static inline ObjectRef& textSe_ = state.textSe_;
  static inline ObjectRef& textBgm_ = state.textBgm_;
  static inline ObjectRef& textData_ = state.textData_;
};

}  // namespace kelbo
