#pragma once
// The buttons around the reward overlay: one that opens it for a reward type,
// and its close button, which is locked while a video loads or plays.
#include "engine/Behaviour.h"

namespace kelbo {

// BtnAddMove's class-wide state with its start values (a reset puts them back).
struct BtnAddMoveState {
  bool isActive = true;
};

class BtnAddMove : public Behaviour {
 public:
  bool isMenuBtn = false;
  // The close button may act. Lowered from the start of a video load until the
  // advertising service reports how that attempt ended.
  using State = BtnAddMoveState;
  static inline State state;
  static inline bool& isActive = state.isActive;
  int rewardType = 0;
  int itemId = 0;  // must be above 0 for the button to open anything
  int itemNum = 0;

  void Configure(const LayoutValues& v) override;

  void OnClickShowAddMove();
  void OnClickHideAddMove();
};

}  // namespace kelbo
