/*
 * Start takes the requested reward type and finds its panels, which EndUI later swaps, and
 * AddGetReward picks the reward by that same type, so Start must run first.
 */
#include "ads/RewardSceneMgr.h"

#include <stdexcept>

#include "ads/AdsUi.h"
#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(RewardSceneMgr);

KELBO_CLASS_STATE(RewardSceneMgr);

namespace {
GameObject& Panel(const ObjectRef& ref, const char* name) {
  GameObject* o = ref.get();
  // The reference is empty when Start has not found the panel or the object is gone; the error
  // names it.
  if (!o) throw std::runtime_error(std::string("missing screen object ") + name);
  return *o;
}
}  // namespace

void RewardSceneMgr::Start() {
  // The request is used up here, so a later overlay never inherits it.
  rewardType = App::addMoveRewardType;
  App::addMoveRewardType = 0;
  GameObject* type1 = &Require("PopAddRewardType1");
  type1->SetActive(false);
  if (rewardType != App::TYPE_CRYSTAL) return;
  type1->SetActive(true);
  popAddUICrys = &Require("popAddUICrys");
  popAddUICrysGet = &Require("popAddUICrysGet");
  popAddUICrysGet->SetActive(false);
}

void RewardSceneMgr::AddGetReward() {
  if (rewardType == App::TYPE_CRYSTAL) App::ResetChara();
}

void RewardSceneMgr::EndUI() {
  // For other types Start looks up no panels, so this returns before Panel can throw.
  if (rewardType != App::TYPE_CRYSTAL) return;
  Panel(popAddUICrys, "popAddUICrys").SetActive(false);
  Panel(popAddUICrysGet, "popAddUICrysGet").SetActive(true);
}

}  // namespace kelbo
