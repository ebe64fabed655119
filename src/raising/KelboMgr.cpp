/*
 * Runs the raising screen's rules: tap totals, the two gauges, feeding, evolution and the stories
 * that follow it. Awake clears the screen's counters and Start copies the record's totals as a
 * baseline; from then on each total is baseline plus taps, written back by UpdateDataAndView.
 * Reaching the threshold closes the button gate, plays the evolution and changes the record, and
 * EndEvoAnim then loads the screen again so that Awake and Start pick up the new character. Much
 * of the state is static and outlives a scene, which makes these resets necessary.
 */
#include "raising/KelboMgr.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "anim/TweenAnimZoomInSc.h"
#include "core/App.h"
#include "core/PlayerData.h"
#include "core/SaveBatch.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneReferences.h"
#include "raising/HandTap.h"
#include "raising/KelboChar.h"
#include "raising/KelboUpdataTextCountAnim.h"
#include "raising/KelboUpdataTextCountAnimL.h"
#include "raising/KelboUpdataTextCountAnimR.h"
#include "raising/Word.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"

namespace kelbo {

KELBO_BEHAVIOUR(KelboMgr);

KELBO_CLASS_STATE(KelboMgr);

void KelboMgr::ResetForTests() { ClassState::Reset("KelboMgr"); }

// ---------------------------------------------------------------- helpers

void KelboMgr::SetImagePath(GameObject& obj, const std::string& path) {
  // Creates the image slot on demand. An image that cannot be set is only logged, and the screen
  // carries on.
  if (!obj.sprite) obj.sprite.emplace();
  if (!obj.sprite->SetImage(path)) Log::Info("missing image " + path + " on " + obj.name());
}

// ---------------------------------------------------------------- creation and start

void KelboMgr::Configure(const LayoutValues&) {
  // Each counter label is bound twice: once for its text and once for the script that animates it.
  DeclareRef(TapCounText, "TextCountNum");
  DeclareRef(TextCountNumScr, "TextCountNum");
  DeclareRef(TapCounTextL, "TextCountNumL");
  DeclareRef(TextCountNumScrL, "TextCountNumL");
  DeclareRef(TapCounTextR, "TextCountNumR");
  DeclareRef(TextCountNumScrR, "TextCountNumR");
  std::pair<ObjectRef*, const char*> objects[] = {
      {&FoodSet, "FoodSet"},
      {&FoodSet1, "FoodSet1"},
      {&FoodSet2, "FoodSet2"},
      {&FoodSet3, "FoodSet3"},
      {&FoodSet4, "FoodSet4"},
      {&TextNextCount, "TextNextCount"},
      {&TextFriendRate, "TextFriendRate"},
      {&TextFoodRate, "TextFoodRate"},
      {&TextNextEvoInfo, "TextNextEvoInfo"},
      {&barFood, "barFood"},
      {&barFriend, "barFriend"},
      {&TextCharName, "TextCharName"},
      {&TextCharGeneration, "TextCharGeneration"},
      {&TextCharType, "TextCharType"},
      {&RareIcon, "RareIcon"},
      {&IconNewColInfo, "IconNewColInfo"},
  };
  for (auto& [slot, path] : objects) DeclareRef(*slot, path);
  DeclareRef(CharSet, "KelboCharSet");
  DeclareRef(TxtAnimNew, "TxtAnimNew");
}

void KelboMgr::Awake() {
  playerData = App::getPlayerData();
  if (!playerData) throw std::runtime_error("raising screen: no player record");
  MaxCharNum = Word::allCharNum;
  // CharId is the recorded character, CurrentCharId the one on show. They start equal and part
  // when the switch buttons are used.
  CharId = playerData->charId;
  CurrentCharId = CharId;

  // These fields are static and keep their values across scenes. Left uncleared, taps already
  // saved in the record would be added again to the baseline that Start reads.
  TapCountL = 0;
  TapCountR = 0;
  TappingCountL = 0;
  TappingCountR = 0;
  TapCount = TapCountL + TapCountR;
  TappingTimesL = 0;
  TappingTimesR = 0;
  nextEvoCount = 0;

  isShowFoodSet = false;
  // Both bars are drawn from the food bar's layout scale.
  GameObject& food = *barFood;
  // Taken before Start first scales the bars; a bar already shortened would otherwise become the
  // 100% width.
  baseBarW = food.Scale().x;
  baseBarH = food.Scale().y;
}

void KelboMgr::Start() {
  if (!playerData) throw std::runtime_error("raising screen: no player record");
  PlayerData& rec = *playerData;
  // The baseline for this visit: with 1200 life taps stored, 3 left and 2 right taps make 1205.
  _total_tap_chara_life = rec.total_tap_chara_life;
  _hunger_rate = rec.hunger_rate;
  _friend_rate = rec.friend_rate;
  _tap_current_chara = rec.tap_current_chara;
  _total_tap_game = rec.total_tap_game;
  _l_tap_current_chara = rec.l_tap_current_chara;
  _r_tap_current_chara = rec.r_tap_current_chara;
  _last_food_tap = rec.last_food_tap;

  Sound::PlayBgm("bgm");

  SetTapCount(TapCount);
  SetTapCountL(TapCountL);
  SetTapCountR(TapCountR);

  FoodSet->SetActive(false);

  // Lowers the flag that EndEvoAnim and EndOp raise before they leave for another scene.
  App::isSceneMove = false;

  // Must be set before the countdown is drawn and before EvolutionDue is asked: Awake left it at
  // 0, which any total of 0 or more would satisfy.
  nextEvoCount = GetNextEvoCount();
  SetInfoView();

  TextCharName->SetText(Word::charNameList[CurrentCharId]);
  TextCharGeneration->SetText(std::to_string(rec.generationNum) + "代目");
  TextCharType->SetText(Word::charTypeList[CurrentCharId]);
  // A rarity below 2 gets the blank icon; a rarity of 3 loads "Images/icon/r3".
  const int rare = Word::charRareList[CurrentCharId];
  SetImagePath(*RareIcon,
               rare < 2 ? std::string("Images/icon/IconNull") : "Images/icon/r" + std::to_string(rare));

  IconNewColInfo->SetActive(false);

  bool storyStarted = false;
  if (App::afterEvoScene) {
    // Cleared before use, so the follow-up to an evolution runs on one start only.
    App::afterEvoScene = false;
    storyStarted = AfterEvo();
  }

  if (Word::charTypeIdList[CurrentCharId] == 6) TextNextEvoInfo->SetText("転生まで");

  // A record left on the threshold starts its evolution here; an owed story
  // waits for the evolution's own return to this screen.
  if (EvolutionDue() && !storyStarted) storyStarted = true;
  // Does the same as after a tap: both gauges move one step, the record is saved, and a due
  // evolution begins.
  UpdateDataAndView();

  // Read and cleared even if another story has started, so the flag does not carry over to the
  // next start.
  const bool opening = isOpStory;
  isOpStory = false;
  if (!storyStarted) {
    // A quit or crash during a once-only story must not lose it: whatever the
    // record says is still owed plays now, one story per start.
    const int owed = opening ? 1 : OwedStory();
    // Only the opening story has a follow-up here: EndOp moves on to the play guide.
    if (owed == 1) App::PlaySpeak(1, &KelboMgr::EndOp);
    else if (owed != 0) App::PlaySpeak(owed);
  }
}

// Works from the record, where storyList holds the ids already seen. The first match wins: opening
// 1, full book 3, reset character 2, then a rare character's own story at id + 100, so character
// 12 would give 112. The result is 0 when nothing is owed.
int KelboMgr::OwedStory() {
  const PlayerData& rec = *playerData;
  auto seen = [&rec](int id) { return std::find(rec.storyList.begin(), rec.storyList.end(), id) != rec.storyList.end(); };
  if (!seen(1)) return 1;
  // The same precedence as after an evolution.
  if (App::GetBookClassCount() == Word::allCharNum && !seen(3)) return 3;
  if (App::CheckBookOpenType(Word::resetCharId) && !seen(2) && !seen(3)) return 2;
  const int c = CurrentCharId;
  // As with the ghost, the completion story replaces a rare character's own.
  if (c != Word::resetCharId && Word::charRareList[c] >= 2 && App::CheckBookOpenType(c) && !seen(c + 100) &&
      !seen(3))
    return c + 100;
  return 0;
}

void KelboMgr::Update() {
  // Combos are measured in updates: without another tap on the same hand, its count returns to 0
  // after TAPPING_COMBO_TIMES of them.
  ComboFrame(isTappingL, TappingTimesL, TappingCountL, isTappingR, TappingTimesR, TappingCountR);
}

// ---------------------------------------------------------------- taps

void KelboMgr::SetTapCount(int _tapCount) { TapCounText->SetText(std::to_string(_tapCount)); }
void KelboMgr::SetTapCountL(int _tapCount) { TapCounTextL->SetText(std::to_string(_tapCount)); }
void KelboMgr::SetTapCountR(int _tapCount) { TapCounTextR->SetText(std::to_string(_tapCount)); }

// Looks up the type of the character first, then the threshold of that type, so characters of one
// type share a threshold.
int KelboMgr::GetNextEvoCount() { return Word::evoCountList[Word::charTypeIdList[CurrentCharId]]; }

// Compares with "at least", so a record loaded beyond the threshold evolves too.
bool KelboMgr::EvolutionDue() { return LifeTapTotal() >= nextEvoCount; }

int KelboMgr::LifeTapTotal() { return SaturatingAdd(_total_tap_chara_life, TapCountR, TapCountL); }

// ---------------------------------------------------------------- gauges and feeding

void KelboMgr::UpdateDataAndView() {
  // 32-bit float steps on purpose: the gauges empty and fill on exactly the
  // tap counts the float sums give.
  const float friendStep = (1.0f / static_cast<float>(friendCount)) * 100.0f;
  // The step is negative: taps use up the food gauge while they raise the friendship gauge. A
  // hungerCount of 200 would take 0.5 points per tap.
  const float hungerStep = (-1.0f / static_cast<float>(hungerCount)) * 100.0f;
  _friend_rate = _friend_rate + friendStep;
  if (_friend_rate >= 100.0f) _friend_rate = 100.0f;
  _hunger_rate = _hunger_rate + hungerStep;
  if (_hunger_rate < 0.0f) _hunger_rate = 0.0f;

  // The tap that reaches the threshold and its evolution reach the file in
  // one write: a crash in between must not leave a record that starts the
  // raising screen on the threshold.
  SaveBatch batch;
  // Has to come before EvoAnim. EvoChara sets the life total and clears the per-character counts,
  // and writing baseline plus taps afterwards would put the old values back.
  UpdatePlayerData();
  SetNextEvo();
  SetFriendRateView(_friend_rate);
  SetHungerRateView(_hunger_rate);

  if (EvolutionDue()) EvoAnim();
  batch.Commit();
}

void KelboMgr::UpdatePlayerData() {
  if (!playerData) throw std::runtime_error("raising screen: no player record");
  PlayerData& rec = *playerData;
  // Totals are assigned from the baseline, not added to the record, so saving twice without a new
  // tap changes nothing.
  rec.total_tap_chara_life = LifeTapTotal();
  rec.tap_current_chara = SaturatingAdd(_tap_current_chara, TapCountR, TapCountL);
  rec.total_tap_game = SaturatingAdd(_total_tap_game, TapCountR, TapCountL);
  rec.l_tap_current_chara = SaturatingAdd(_l_tap_current_chara, TapCountL);
  rec.r_tap_current_chara = SaturatingAdd(_r_tap_current_chara, TapCountR);
  rec.friend_rate = _friend_rate;
  rec.hunger_rate = _hunger_rate;
  App::saveData();
}

// Returns 1 for liked, 2 for disliked and 0 for neutral; a character without preference data is
// neutral towards all food.
int KelboMgr::FoodLike(int _foodId) {
  if (Word::likeFoodInfoList[CurrentCharId].empty()) return 0;
  return Word::LikeFoodDigit(CurrentCharId, _foodId);
}

// A higher hunger rate means a fuller creature. A meal adds 25 points, so 80 ends at 100; a liked
// food adds 15 to friendship, and a disliked one takes 25, so 10 ends at 0.
void KelboMgr::UpdateFoodRate(int _foodId) {
  _hunger_rate = _hunger_rate + 25.0f;
  if (_hunger_rate >= 100.0f) _hunger_rate = 100.0f;
  const int like = FoodLike(_foodId);
  if (like == 1) {
    _friend_rate = _friend_rate + 15.0f;
    if (_friend_rate >= 100.0f) _friend_rate = 100.0f;
  } else if (like == 2) {
    _friend_rate = _friend_rate - 25.0f;
    if (_friend_rate < 0.0f) _friend_rate = 0.0f;
  }
  UpdatePlayerDataTakeFood(_hunger_rate, _friend_rate);
  SetHungerRateView(_hunger_rate);
  SetFriendRateView(_friend_rate);
}

void KelboMgr::UpdatePlayerDataTakeFood(float _hunger, float _friend) {
  if (!playerData) throw std::runtime_error("raising screen: no player record");
  _friend = std::clamp(_friend, 0.0f, 100.0f);
  playerData->hunger_rate = std::min(_hunger, 100.0f);
  playerData->friend_rate = _friend;
  // Remembers the meal as a position in the life tap total, not as a time.
  _last_food_tap = LifeTapTotal();
  playerData->last_food_tap = _last_food_tap;
  App::saveData();
}

namespace {
void DrawGauge(GameObject& text, GameObject& bar, float rate) {
  rate = std::clamp(rate, 0.0f, 100.0f);
  // Rounded down, so 99.9 reads 99% and only a full gauge reads 100%. The bar uses the same whole
  // number and agrees with the text.
  const int n = static_cast<int>(std::floor(rate));
  text.SetText(std::to_string(n) + "%");
  // Whole-percent steps, growing from the bar's left-hand pivot.
  bar.SetScale({KelboMgr::baseBarW * static_cast<float>(n) / 100.0f, KelboMgr::baseBarH});
}
}  // namespace

void KelboMgr::SetFriendRateView(float _friend) {
  DrawGauge(*TextFriendRate, *barFriend, _friend);
}

void KelboMgr::SetHungerRateView(float _hunger) {
  DrawGauge(*TextFoodRate, *barFood, _hunger);
}

void KelboMgr::ShowFoodSet() {
  isShowFoodSet = true;
  FoodSet->SetActive(true);
  // Filled in on each opening, because the preferences depend on CurrentCharId, which may have
  // changed since the last time.
  SetFoodViewAll();
}

void KelboMgr::HideFoodSet() {
  isShowFoodSet = false;
  FoodSet->SetActive(false);
}

void KelboMgr::ToggleFoodSet() {
  if (isShowFoodSet)
    HideFoodSet();
  else
    ShowFoodSet();
}

void KelboMgr::SetFoodViewAll() {
  SetFoodView(1, &*FoodSet1);
  SetFoodView(2, &*FoodSet2);
  SetFoodView(3, &*FoodSet3);
  SetFoodView(4, &*FoodSet4);
}

void KelboMgr::SetFoodView(int _foodId, GameObject* _targetObj) {
  if (!_targetObj) throw std::runtime_error("raising screen: no food entry");
  GameObject* like = _targetObj->FindInSubtree("TextFoodLike");
  GameObject* arrow = _targetObj->FindInSubtree("IconArrow");
  if (!like || !arrow) throw std::runtime_error("raising screen: food entry " + _targetObj->name() + " is incomplete");
  // Any value other than 1 or 2 is shown as neutral, with the empty arrow image.
  switch (FoodLike(_foodId)) {
    case 1:
      like->SetText("すき");
      SetImagePath(*arrow, "Images/ui/arrow_up");
      break;
    case 2:
      like->SetText("きらい");
      SetImagePath(*arrow, "Images/ui/arrow_down");
      break;
    default:
      like->SetText("ふつう");
      SetImagePath(*arrow, "Images/item/Null");
      break;
  }
}

// ---------------------------------------------------------------- screen and evolution

void KelboMgr::SetInfoView() {
  SetNextEvo();
  SetFriendRateView(_friend_rate);
  SetHungerRateView(_hunger_rate);
}

void KelboMgr::SetNextEvo() {
  // The wider type keeps the subtraction from overflowing, and the lower limit shows 0 when the
  // total has passed the threshold.
  const long long left = std::max(0LL, static_cast<long long>(nextEvoCount) - LifeTapTotal());
  TextNextCount->SetText(std::to_string(left));
}

void KelboMgr::EvoAnim() {
  // Closed before anything else: a tap during the animation would save the old baseline over the
  // evolved record and could set off a second evolution.
  App::isBtnActive = false;
  const int before = CurrentCharId;
  // Drawn once and given to both the view and the record, so the character shown is the one saved.
  const int next = App::GetAfterEvoCharaId(before);
  KelboChar* view = CharSet.get();
  if (!view) throw std::runtime_error("raising screen: no KelboChar on KelboCharSet");
  view->PlayEvoAnim(before, next);
  // This method is reached without an object, so the screen's own instance is found through the
  // view.
  if (view->KelboMgrScr) view->KelboMgrScr->HideNamesForFlicker();
  // The record changes while the animation is still to play, so quitting midway keeps the
  // evolution.
  App::EvoChara(before, next);
}

void KelboMgr::HideNamesForFlicker() {
  // Neither name belongs to a picture that keeps changing: the plate stays
  // empty until the screen comes back with the new character.
  TextCharName->SetActive(false);
  TextCharType->SetActive(false);
}

void KelboMgr::EndEvoAnim() {
  if (KelboChar* view = CharSet.get()) view->KelboHappayAnim();
  // Tells the next Start to run AfterEvo; it must be set before the scene is loaded again.
  App::afterEvoScene = true;
  App::isBtnActive = true;
  App::isSceneMove = true;
  FadeTo("KELBO", 0.3f);
}

bool KelboMgr::AfterEvo() {
  const int c = CurrentCharId;
  bool started = false;
  // The evolution has already raised the book count, so 1 means this character was obtained for
  // the first time. A full book takes precedence over the reset character's story, and that over a
  // rare character's.
  if (App::GetCharCnt(c) == 1) {
    IconNewColInfo->SetActive(true);
    Invoke("ShowNewIconAnim", 1.0f, [this] { ShowNewIconAnim(); });
    if (App::GetBookClassCount() == Word::allCharNum) {
      App::PlaySpeak(3);
      started = true;
    } else if (c == Word::resetCharId) {
      App::PlaySpeak(2);
      started = true;
    } else if (Word::charRareList[c] >= 2) {
      App::PlaySpeak(c + 100);
      started = true;
    }
  }
  // Reached when the reset character was obtained before. A draw of 2 plays story 302, and ShowAdd
  // is its follow-up.
  if (c == Word::resetCharId && !started) {
    const int r = Engine::Get().RandomRange(1, 4);
    App::PlaySpeak(300 + r, &KelboMgr::ShowAdd);
    started = true;
  }
  return started;
}

// Runs one second after AfterEvo shows the new-entry icon, and only for a first-time character.
void KelboMgr::ShowNewIconAnim() {
  TweenAnimZoomInSc* anim = TxtAnimNew.get();
  if (!anim) throw std::runtime_error("raising screen: no TweenAnimZoomInSc on TxtAnimNew");
  anim->StartAnim();
}

void KelboMgr::EndOp() {
  App::isSceneMove = true;
  FadeTo("PLAY_GUIDE", 0.3f);
}

void KelboMgr::ShowAdd() { App::ShowInterstitialScene(); }

}  // namespace kelbo
