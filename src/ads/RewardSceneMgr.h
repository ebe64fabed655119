#pragma once
// The reward overlay's panels and the reward itself. Class-wide, so the
// reward behaviour and later visits reach it without references.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

// RewardSceneMgr's class-wide state with its start values (a reset puts them back).
struct RewardSceneMgrState {
  int rewardType = 0;             // taken from App::addMoveRewardType at overlay start
  ObjectRef popAddUICrys;     // offer panel
  ObjectRef popAddUICrysGet;  // collect panel
};

class RewardSceneMgr : public Behaviour {
 public:
  using State = RewardSceneMgrState;
  static inline State state;
  static inline int& rewardType = state.rewardType;             // taken from App::addMoveRewardType at overlay start
  static inline ObjectRef& popAddUICrys = state.popAddUICrys;     // offer panel
  static inline ObjectRef& popAddUICrysGet = state.popAddUICrysGet;  // collect panel

  void Start() override;

  static void AddGetReward();
  // The video was watched to the end: the offer gives way to the collect panel.
  static void EndUI();
  static void FinishPlaying() { EndUI(); }
};

}  // namespace kelbo
