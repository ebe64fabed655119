/*
 * Both taps share one path, which leaves the guide's mode in PlayGuideMgr's class-wide flag before
 * navigating, because the guide screen reads it when it starts.
 */
#include "help/BtnPlayGuide.h"

#include "core/App.h"
#include "help/PlayGuideMgr.h"
#include "engine/Registry.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnPlayGuide);
KELBO_HANDLER(BtnPlayGuide, OnClick);
KELBO_HANDLER(BtnPlayGuide, OnClickTuto);

void BtnPlayGuide::Open(bool tutorial) {
  if (!App::OnClickcheck(isMenuBtn)) return;
  PlayGuideMgr::isTuto = tutorial;
  NavigateByButton(isMenuBtn, "PLAY_GUIDE");
}

void BtnPlayGuide::OnClick() { Open(false); }
void BtnPlayGuide::OnClickTuto() { Open(true); }

}  // namespace kelbo
