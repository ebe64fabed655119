/*
 * Turns button presses into calls on the creature view, the shared KelboMgr state and the food
 * item. Handlers first ask App::OnClickcheck and do nothing when it refuses; the scene buttons
 * hand isMenuBtn to NavigateByButton instead. A hand tap runs in a fixed order: combo counter,
 * view, record and gauges, sounds.
 */
#include "raising/BtnKelbo.h"

#include <stdexcept>

#include "core/App.h"
#include "engine/Registry.h"
#include "raising/FoodItem.h"
#include "raising/HandTap.h"
#include "raising/KelboChar.h"
#include "raising/KelboMgr.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(BtnKelbo);
KELBO_HANDLER(BtnKelbo, OnClickL);
KELBO_HANDLER(BtnKelbo, OnClickR);
KELBO_HANDLER(BtnKelbo, OnClickShowFood);
KELBO_HANDLER(BtnKelbo, OnClickTakeFood1);
KELBO_HANDLER(BtnKelbo, OnClickTakeFood2);
KELBO_HANDLER(BtnKelbo, OnClickTakeFood3);
KELBO_HANDLER(BtnKelbo, OnClickTakeFood4);
KELBO_HANDLER(BtnKelbo, OnClickGoToCollect);
KELBO_HANDLER(BtnKelbo, OnClickGoToPlayGuide);
KELBO_HANDLER(BtnKelbo, OnClickCharChangePrev);
KELBO_HANDLER(BtnKelbo, OnClickCharChangeNext);
KELBO_HANDLER(BtnKelbo, OnClickReset);

void BtnKelbo::Configure(const LayoutValues& v) {
  v.Read("isMenuBtn", isMenuBtn);
  DeclareRef(view_, "KelboCharSet");
  DeclareRef(food_, "FoodItemSet");
}

// Turns the references declared in Configure into plain pointers. A missing component is not
// reported here but by View or TakeFood when a button first needs it.
void BtnKelbo::Awake() {
  KelboCharScr = view_.get();
  FoodItemScr = food_.get();
}

KelboChar& BtnKelbo::View() const {
  if (!KelboCharScr) throw std::runtime_error("raising screen: KelboCharSet has no KelboChar");
  return *KelboCharScr;
}

// ---------------------------------------------------------------- hands

void BtnKelbo::OnClickL() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  // The combo count must rise before the view runs, because KelboAnimL passes it on to choose the
  // extra hands: the third tap within the window is played as a combo of 3.
  ComboTap(KelboMgr::isTappingL, KelboMgr::TappingCountL, KelboMgr::TappingTimesL, KelboMgr::TAPPING_COMBO_TIMES);
  View().KelboAnimL();
  // KelboAnimL has just counted the tap; this call adds it to the saved totals and may start an
  // evolution.
  KelboMgr::UpdateDataAndView();
  Sound::PlaySe("hit", 0);
  Sound::PlaySe("up", 1);
}

// Works on the right-hand counters alone, so a right tap does not prolong a left combo.
void BtnKelbo::OnClickR() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  ComboTap(KelboMgr::isTappingR, KelboMgr::TappingCountR, KelboMgr::TappingTimesR, KelboMgr::TAPPING_COMBO_TIMES);
  View().KelboAnimR();
  KelboMgr::UpdateDataAndView();
  Sound::PlaySe("hit", 0);
  Sound::PlaySe("up", 1);
}

// ---------------------------------------------------------------- food

void BtnKelbo::OnClickShowFood() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  Sound::PlaySe("hit", 0);
  KelboMgr::ToggleFoodSet();
}

void BtnKelbo::TakeFood(int _foodId) {
  if (!App::OnClickcheck(isMenuBtn)) return;
  Sound::PlaySe("up", 1);
  if (!FoodItemScr) throw std::runtime_error("raising screen: FoodItemSet has no FoodItem");
  FoodItemScr->TakeFood(_foodId);
}

void BtnKelbo::OnClickTakeFood1() { TakeFood(1); }
void BtnKelbo::OnClickTakeFood2() { TakeFood(2); }
void BtnKelbo::OnClickTakeFood3() { TakeFood(3); }
void BtnKelbo::OnClickTakeFood4() { TakeFood(4); }

// ---------------------------------------------------------------- the rest

void BtnKelbo::GoTo(const char* scene) {
  NavigateByButton(isMenuBtn, scene);
}

void BtnKelbo::OnClickGoToCollect() { GoTo("COLLECTION"); }
void BtnKelbo::OnClickGoToPlayGuide() { GoTo("PLAY_GUIDE"); }

void BtnKelbo::OnClickCharChangePrev() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  // From character 1 this asks for 0, which ChangeChar wraps to the last character. The record's
  // charId stays as it is.
  View().ChangeChar(KelboMgr::CurrentCharId - 1);
  Sound::PlaySe("hit", 0);
}

void BtnKelbo::OnClickCharChangeNext() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  View().ChangeChar(KelboMgr::CurrentCharId + 1);
  Sound::PlaySe("hit", 0);
}

void BtnKelbo::OnClickReset() {
  if (!App::OnClickcheck(isMenuBtn)) return;
  Sound::PlaySe("hit", 0);
  App::addMoveRewardType = App::TYPE_CRYSTAL;
  App::ShowRewardScene();
}

}  // namespace kelbo
