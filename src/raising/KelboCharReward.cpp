#include "raising/KelboCharReward.h"

#include "platform/Registry.h"
#include "raising/KelboChar.h"
#include "raising/KelboMgr.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboCharReward);

void KelboCharReward::Start() {
  const int c = KelboMgr::CurrentCharId;
  KelboMgr::SetImagePath(KelboMgr::Bind("RewardPopKelboChar"), KelboChar::BodyImage(c));
  KelboMgr::SetImagePath(KelboMgr::Bind("RewardPopHandL1"), KelboChar::HandImage(c));
  KelboMgr::SetImagePath(KelboMgr::Bind("RewardPopHandR1"), KelboChar::HandImage(c));
}

}  // namespace kelbo
