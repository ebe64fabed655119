/*
 * Dresses the reward pop-up once, at Start, from KelboMgr::CurrentCharId, so a character chosen
 * with the switch buttons appears rather than the recorded one.
 */
#include "raising/KelboCharReward.h"

#include "engine/Registry.h"
#include "raising/KelboChar.h"
#include "raising/KelboMgr.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboCharReward);

void KelboCharReward::Start() {
  const int c = KelboMgr::CurrentCharId;
  KelboMgr::SetImagePath(Require("RewardPopKelboChar"), KelboChar::BodyImage(c));
  KelboMgr::SetImagePath(Require("RewardPopHandL1"), KelboChar::HandImage(c));
  KelboMgr::SetImagePath(Require("RewardPopHandR1"), KelboChar::HandImage(c));
}

}  // namespace kelbo
