/*
 * Closes the menu while App::isBtnActive is set, clearing App::isMenuActive before the menu is
 * hidden.
 */
#include "shell/BtnMenuClose.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnMenuClose);
KELBO_HANDLER(BtnMenuClose, OnClick);

void BtnMenuClose::OnClick() {
  if (!App::isBtnActive) return;
  Sound::PlaySe("key1", 0);
  App::isMenuActive = false;
  App::HideMenu();
}

}  // namespace kelbo
