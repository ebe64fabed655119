/*
 * A tap plays the key sound and fades to AdSample, unless a scene change is running.
 */
#include "shell/BtnInter.h"

#include "engine/Registry.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnInter);
KELBO_HANDLER(BtnInter, OnClick);

void BtnInter::OnClick() {
  if (SceneChangeRunning()) return;
  Sound::PlaySe("key1", 0);
  FadeTo("AdSample");
}

}  // namespace kelbo
