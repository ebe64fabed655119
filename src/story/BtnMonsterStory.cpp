#include "story/BtnMonsterStory.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "shell/SceneFlow.h"

namespace kelbo {

void BtnMonsterStory::OnClick() {
  // A story already playing owns the screen; starting a second one over it
  // would leave two overlays fighting for the taps.
  // A story started while the screen changes would be removed by the change.
  if (App::isSpeakActive || SceneChangeRunning()) return;
  // The button sits in the menu: the menu closes behind it.
  if (App::isMenuActive) {
    App::isMenuActive = false;
    App::HideMenu();
  }
  App::PlaySpeakMonster(1);
}

KELBO_BEHAVIOUR(BtnMonsterStory);
KELBO_HANDLER(BtnMonsterStory, OnClick);

}  // namespace kelbo
