#include "ads/BtnAddMove.h"

#include "core/App.h"
#include "engine/ClassState.h"
#include "engine/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnAddMove);
KELBO_HANDLER(BtnAddMove, OnClickShowAddMove);
KELBO_HANDLER(BtnAddMove, OnClickHideAddMove);

KELBO_CLASS_STATE(BtnAddMove);

void BtnAddMove::Configure(const LayoutValues& v) {
  v.Read("isMenuBtn", isMenuBtn);
  v.Read("rewardType", rewardType);
  v.Read("itemId", itemId);
  v.Read("itemNum", itemNum);
}

void BtnAddMove::OnClickShowAddMove() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  App::setMenuActive(isMenuBtn);
  if (itemId <= 0) return;
  Sound::PlaySe("key1", 0);
  App::addMoveRewardType = rewardType;
  App::addMoveRewardItemId = itemId;
  App::addMoveRewardItemNum = itemNum;
  App::ShowRewardScene();
}

void BtnAddMove::OnClickHideAddMove() {
  // The overlay itself holds the gate shut, so its answer cannot decide here;
  // the lock of the video attempt does.
  (void)App::OnClickcheck(isMenuBtn);
  if (!isActive) return;
  App::setMenuActive(isMenuBtn);
  Sound::PlaySe("key1", 0);
  App::HideRewardScene();
}

}  // namespace kelbo
