#include "shell/BtnTop.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnTop);
KELBO_HANDLER(BtnTop, OnClick);

void BtnTop::OnClick() {
  if (!NavigateByButton(isMenuBtn, "TOP")) return;
  Sound::PlayBgm("bgmNone");  // the title has no music
}

}  // namespace kelbo
