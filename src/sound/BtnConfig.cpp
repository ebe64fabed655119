/*
 * Turns presses on the settings buttons into changed settings or a change of scene. The switch and
 * option handlers return at once when App::OnClickcheck refuses the press; otherwise they pass
 * isMenuBtn to App::setMenuActive, click on channel 0 and then change the value. The two
 * navigation handlers leave the work to NavigateByButton.
 */
#include "sound/BtnConfig.h"

#include "core/App.h"
#include "engine/Registry.h"
#include "shell/Options.h"
#include "shell/SceneFlow.h"
#include "sound/ConfigMgr.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnConfig);
KELBO_HANDLER(BtnConfig, OnClickTop);
KELBO_HANDLER(BtnConfig, OnClickBgm);
KELBO_HANDLER(BtnConfig, OnClickSe);
KELBO_HANDLER(BtnConfig, OnClickMain);
KELBO_HANDLER(BtnConfig, OnClickTextSize);
KELBO_HANDLER(BtnConfig, OnClickTextSpeed);
KELBO_HANDLER(BtnConfig, OnClickReduceMotion);

void BtnConfig::OnClickTop() {
  NavigateByButton(isMenuBtn, "CONFIG");
}

// The click comes before the switch: switching effects off still clicks,
// switching them back on does not.
void BtnConfig::OnClickBgm() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  App::setMenuActive(isMenuBtn);
  Sound::PlaySe("key1", 0);
  ConfigMgr::DateUpdateBgm();
}

void BtnConfig::OnClickSe() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  App::setMenuActive(isMenuBtn);
  Sound::PlaySe("key1", 0);
  ConfigMgr::DateUpdateSe();
}

namespace {

// next must run before ViewSetOptions, which reads Options::Get() afresh; the other way round the
// labels would still show the previous choice.
void PressOption(bool isMenuBtn, void (*next)()) {
  if (!App::OnClickcheck(isMenuBtn)) return;
  App::setMenuActive(isMenuBtn);
  Sound::PlaySe("key1", 0);
  next();
  ConfigMgr::ViewSetOptions();
}

}  // namespace

void BtnConfig::OnClickTextSize() { PressOption(isMenuBtn, Options::NextTextSize); }
void BtnConfig::OnClickTextSpeed() { PressOption(isMenuBtn, Options::NextTextSpeed); }
void BtnConfig::OnClickReduceMotion() { PressOption(isMenuBtn, Options::ToggleReduceMotion); }

void BtnConfig::OnClickMain() {
  NavigateByButton(isMenuBtn, "KELBO");
}

}  // namespace kelbo
