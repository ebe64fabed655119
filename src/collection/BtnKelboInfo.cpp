/*
 * Turns taps on the information screen's buttons into hand animations, character steps and scene
 * changes. The character is looked up once in Awake, and the handlers reach it through Char().
 * Combo state and the current id live in KelboInfoMgr's class-wide state, which the character and
 * the text labels read too, so the order of calls within a handler matters.
 */
#include "collection/BtnKelboInfo.h"

#include <stdexcept>

#include "collection/KelboCharInfo.h"
#include "collection/KelboInfoMgr.h"
#include "core/App.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "raising/HandTap.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnKelboInfo);
KELBO_HANDLER(BtnKelboInfo, OnClickL);
KELBO_HANDLER(BtnKelboInfo, OnClickR);
KELBO_HANDLER(BtnKelboInfo, OnClickCharChangePrev);
KELBO_HANDLER(BtnKelboInfo, OnClickCharChangeNext);
KELBO_HANDLER(BtnKelboInfo, OnClickGoToMain);
KELBO_HANDLER(BtnKelboInfo, OnClickGoToCollect);

void BtnKelboInfo::Configure(const LayoutValues& v) { v.Read("isMenuBtn", isMenuBtn); }

void BtnKelboInfo::Awake() {
  // Only the information screen has the character; elsewhere these buttons leave it alone.
  if (GameObject* set = FindObject("KelboCharSet")) KelboCharScr = set->Get<KelboCharInfo>();
}

// Throws instead of returning null, so the tap handlers can use the result unchecked.
KelboCharInfo& BtnKelboInfo::Char() {
  // A button placed on a screen without the character is a layout fault.
  if (!KelboCharScr) throw std::runtime_error("BtnKelboInfo: no KelboCharSet on this screen");
  return *KelboCharScr;
}

void BtnKelboInfo::OnClickL() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  // Runs ahead of the animation, because KelboAnimL hands TappingCountL on to PlayHandTap.
  ComboTap(KelboInfoMgr::isTappingL, KelboInfoMgr::TappingCountL, KelboInfoMgr::TappingTimesL, KelboInfoMgr::TAPPING_COMBO_TIMES);
  Char().KelboAnimL();
  Sound::PlaySe("hit", 0);
  Sound::PlaySe("up", 1);
}

void BtnKelboInfo::OnClickR() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  ComboTap(KelboInfoMgr::isTappingR, KelboInfoMgr::TappingCountR, KelboInfoMgr::TappingTimesR, KelboInfoMgr::TAPPING_COMBO_TIMES);
  Char().KelboAnimR();
  Sound::PlaySe("hit", 0);
  Sound::PlaySe("up", 1);
}

// Previous and next step through the characters found so far.
void BtnKelboInfo::OnClickCharChangePrev() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  Char().StepSeen(-1);
  // Must follow StepSeen: the texts are taken from CurrentCharId, which the step has just changed.
  // If no other character was found, the same texts are written again.
  KelboInfoMgr::SetCharInfo();
  Sound::PlaySe("hit", 0);
}

void BtnKelboInfo::OnClickCharChangeNext() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  Char().StepSeen(+1);
  KelboInfoMgr::SetCharInfo();
  Sound::PlaySe("hit", 0);
}

void BtnKelboInfo::GoTo(const char* scene) {
  NavigateByButton(isMenuBtn, scene);
}

void BtnKelboInfo::OnClickGoToMain() { GoTo("KELBO"); }
void BtnKelboInfo::OnClickGoToCollect() { GoTo("COLLECTION"); }

}  // namespace kelbo
