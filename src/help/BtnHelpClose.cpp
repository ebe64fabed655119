#include "help/BtnHelpClose.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnHelpClose);
KELBO_HANDLER(BtnHelpClose, OnClickOpen);
KELBO_HANDLER(BtnHelpClose, OnClick);

void BtnHelpClose::OnClickOpen() {
  // Help has a test of its own: it ignores the animation flag and help's own
  // flag, so a second tap on an open help still clicks.
  if (App::IsInputBlocked({.help = false, .advert = false, .menu = true})) return;
  Sound::PlaySe("key1", 0);
  if (App::isHelpActive) return;
  App::isHelpActive = true;
  App::helpScene = helpScene;
  App::ShowHelp();
}

void BtnHelpClose::OnClick() {
  if (!App::isBtnActive) return;
  Sound::PlaySe("key1", 0);
  App::isHelpActive = false;
  App::HideHelp();
}

}  // namespace kelbo
