#include "shell/BtnTop.h"

#include "core/App.h"
#include "platform/Registry.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnTop);
KELBO_HANDLER(BtnTop, OnClick);

void BtnTop::OnClick() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  App::setMenuActive(isMenuBtn);
  Sound::PlaySe("key1", 0);
  Sound::PlayBgm("bgmNone");
  App::isSceneMove = true;
  FadeTo("TOP");
}

}  // namespace kelbo
