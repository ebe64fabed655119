/*
 * Takes the player from the collection to the information or raising screen. The chosen id goes
 * into KelboInfoMgr's class-wide state before the scene change, because that manager's Awake
 * copies it into CurrentCharId.
 */
#include "collection/BtnKelboCollect.h"

#include "collection/KelboInfoMgr.h"
#include "core/App.h"
#include "engine/Registry.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnKelboCollect);
KELBO_HANDLER(BtnKelboCollect, OnClickGoToInfo);
KELBO_HANDLER(BtnKelboCollect, OnClickGoToMain);

void BtnKelboCollect::Configure(const LayoutValues& v) {
  v.Read("isMenuBtn", isMenuBtn);
  v.Read("charId", charId);
}

void BtnKelboCollect::OnClickGoToInfo() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  KelboInfoMgr::CharId = charId;  // carried to the information screen
  NavigateByButton(isMenuBtn, "KELBO_INFO");
}

void BtnKelboCollect::OnClickGoToMain() {
  NavigateByButton(isMenuBtn, "KELBO");
}

}  // namespace kelbo
