/*
 * A tap that the input gate lets through flips App::isMenuActive, then shows or hides the menu to
 * match.
 */
#include "shell/BtnMenu.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnMenu);
KELBO_HANDLER(BtnMenu, OnClick);

void BtnMenu::OnClick() {
  if (App::IsInputBlocked({})) return;
  Sound::PlaySe("key1", 0);
  if (App::isMenuActive) {
    App::isMenuActive = false;
    App::HideMenu();
  } else {
    App::isMenuActive = true;
    App::ShowMenu();
  }
}

}  // namespace kelbo
