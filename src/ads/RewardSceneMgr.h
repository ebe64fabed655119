#pragma once
// The reward overlay's panels and the reward itself. Class-wide, so the
// reward behaviour and later visits reach it without references.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class RewardSceneMgr : public Behaviour {
 public:
  static int rewardType;             // taken from App::addMoveRewardType at overlay start
  static ObjectRef popAddUICrys;     // offer panel
  static ObjectRef popAddUICrysGet;  // collect panel

  void Start() override;

  static void AddGetReward();
  // The video was watched to the end: the offer gives way to the collect panel.
  static void EndUI();
  static void FinishPlaying() { EndUI(); }
};

}  // namespace kelbo
