/*
 * Answers a press with the click sound, then fades to the full reward screen.
 */
#include "ads/BtnReward.h"

#include "engine/Registry.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnReward);
KELBO_HANDLER(BtnReward, OnClick);

void BtnReward::OnClick() {
  Sound::PlaySe("key1", 0);
  FadeTo("RewardScene");
}

}  // namespace kelbo
