#pragma once
// The raising screen's controller. Its tap, combo and gauge state is
// class-wide so the hand buttons, the food entries, the animators and the next
// visit of the screen reach it without references; it is set up again each
// time the screen is created and read back from the player record at start.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "raising/Word.h"

namespace kelbo {

struct PlayerData;
class KelboUpdataTextCountAnim;
class KelboChar;
class TweenAnimZoomInSc;
class KelboUpdataTextCountAnimL;
class KelboUpdataTextCountAnimR;

// KelboMgr's class-wide state with its start values (a reset puts them back).
struct KelboMgrState {
  PlayerData* playerData = nullptr;
  int CharId = 0;
  int CurrentCharId = 0;
  int MaxCharNum = Word::allCharNum;
  int nextEvoCount = 0;
  ObjectRef TextNextCount;
  bool isOpStory = false;  // the opening story is due (set by a new game)
  int TapCountL = 0;
  int TapCountR = 0;
  int TapCount = 0;
  bool isTappingL = false;
  bool isTappingR = false;
  int TappingTimesL = 0;
  int TappingTimesR = 0;
  int TappingCountL = 0;
  int TappingCountR = 0;
  ObjectRef TapCounText;
  ObjectRef TapCounTextL;
  ObjectRef TapCounTextR;
  BehaviourRef<KelboUpdataTextCountAnim> TextCountNumScr;
  BehaviourRef<KelboUpdataTextCountAnimL> TextCountNumScrL;
  BehaviourRef<KelboUpdataTextCountAnimR> TextCountNumScrR;
  int _total_tap_chara_life = 0;
  int _tap_current_chara = 0;
  int _total_tap_game = 0;
  int _l_tap_current_chara = 0;
  int _r_tap_current_chara = 0;
  int _last_food_tap = 0;
  float _friend_rate = 0.f;
  float _hunger_rate = 0.f;
  ObjectRef TextFriendRate;
  ObjectRef TextFoodRate;
  ObjectRef barFriend;
  ObjectRef barFood;
  float baseBarW = 1.f;
  float baseBarH = 1.f;
  ObjectRef FoodSet;
  ObjectRef FoodSet1;
  ObjectRef FoodSet2;
  ObjectRef FoodSet3;
  ObjectRef FoodSet4;
  bool isShowFoodSet = false;
  BehaviourRef<KelboChar> CharSet;
  BehaviourRef<TweenAnimZoomInSc> TxtAnimNew;
  ObjectRef IconNewColInfo;
};

class KelboMgr : public Behaviour {
 public:
  // ---- record and character ----
  using State = KelboMgrState;
  static inline State state;
  static inline PlayerData*& playerData = state.playerData;
  static inline int& CharId = state.CharId;
  static inline int& CurrentCharId = state.CurrentCharId;
  static inline int& MaxCharNum = state.MaxCharNum;
  static inline int& nextEvoCount = state.nextEvoCount;
  static inline ObjectRef& TextNextCount = state.TextNextCount;
  static inline bool& isOpStory = state.isOpStory;  // the opening story is due (set by a new game)

  // ---- taps and combos ----
  static inline int& TapCountL = state.TapCountL;
  static inline int& TapCountR = state.TapCountR;
  static inline int& TapCount = state.TapCount;
  static constexpr int TAPPING_COMBO_TIMES = 15;  // frames
  static inline bool& isTappingL = state.isTappingL;
  static inline bool& isTappingR = state.isTappingR;
  static inline int& TappingTimesL = state.TappingTimesL;
  static inline int& TappingTimesR = state.TappingTimesR;
  static inline int& TappingCountL = state.TappingCountL;
  static inline int& TappingCountR = state.TappingCountR;
  static constexpr int UseHand2Count = 10;
  static constexpr int UseHand3Count = 35;
  static constexpr int UseHand4Count = 60;
  static constexpr int UseHand5Count = 100;
  static inline ObjectRef& TapCounText = state.TapCounText;
  static inline ObjectRef& TapCounTextL = state.TapCounTextL;
  static inline ObjectRef& TapCounTextR = state.TapCounTextR;
  static inline BehaviourRef<KelboUpdataTextCountAnim>& TextCountNumScr = state.TextCountNumScr;
  static inline BehaviourRef<KelboUpdataTextCountAnimL>& TextCountNumScrL = state.TextCountNumScrL;
  static inline BehaviourRef<KelboUpdataTextCountAnimR>& TextCountNumScrR = state.TextCountNumScrR;

  // ---- working copies of the record, read when the screen starts ----
  static inline int& _total_tap_chara_life = state._total_tap_chara_life;
  static inline int& _tap_current_chara = state._tap_current_chara;
  static inline int& _total_tap_game = state._total_tap_game;
  static inline int& _l_tap_current_chara = state._l_tap_current_chara;
  static inline int& _r_tap_current_chara = state._r_tap_current_chara;
  static inline int& _last_food_tap = state._last_food_tap;
  static inline float& _friend_rate = state._friend_rate;
  static inline float& _hunger_rate = state._hunger_rate;
  static constexpr int friendCount = 3000;
  static constexpr int hungerCount = 1000;

  // ---- gauges and food menu ----
  static inline ObjectRef& TextFriendRate = state.TextFriendRate;
  static inline ObjectRef& TextFoodRate = state.TextFoodRate;
  static inline ObjectRef& barFriend = state.barFriend;
  static inline ObjectRef& barFood = state.barFood;
  static inline float& baseBarW = state.baseBarW;
  static inline float& baseBarH = state.baseBarH;
  static inline ObjectRef& FoodSet = state.FoodSet;
  static inline ObjectRef& FoodSet1 = state.FoodSet1;
  static inline ObjectRef& FoodSet2 = state.FoodSet2;
  static inline ObjectRef& FoodSet3 = state.FoodSet3;
  static inline ObjectRef& FoodSet4 = state.FoodSet4;
  static inline bool& isShowFoodSet = state.isShowFoodSet;

  // Per screen.
  ObjectRef TextNextEvoInfo;
  ObjectRef TextCharName, TextCharGeneration, TextCharType, RareIcon;
  // The screen's character view, badge and new-character icon (class-wide:
  // the evolution steps are class-wide calls).
  static inline BehaviourRef<KelboChar>& CharSet = state.CharSet;
  static inline BehaviourRef<TweenAnimZoomInSc>& TxtAnimNew = state.TxtAnimNew;
  static inline ObjectRef& IconNewColInfo = state.IconNewColInfo;

  // Back to the values of program start (each test starts clean).
  static void ResetForTests();

  // Puts an image on a sprite; a missing picture leaves it empty (logged).
  static void SetImagePath(GameObject& obj, const std::string& path);

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;  // combo windows, one frame at a time
  double NextChange() const override { return isTappingL || isTappingR ? kEveryStep : kOnChange; }

  // ---- taps ----
  static void SetTapCount(int _tapCount);
  static void SetTapCountL(int _tapCount);
  static void SetTapCountR(int _tapCount);
  static int GetNextEvoCount();
  static int LifeTapTotal();

  // ---- gauges and feeding ----
  static void UpdateDataAndView();
  static void UpdatePlayerData();
  static void UpdateFoodRate(int _foodId);
  static void UpdatePlayerDataTakeFood(float _hunger_rate, float _friend_rate);
  static void SetFriendRateView(float _friend_rate);
  static void SetHungerRateView(float _hunger_rate);
  static void ShowFoodSet();
  static void HideFoodSet();
  static void ToggleFoodSet();
  static void SetFoodViewAll();
  static void SetFoodView(int _foodId, GameObject* _targetObj);
  // Preference digit of the shown character for a food; 0 when it has none.
  static int FoodLike(int _foodId);

  // ---- screen and evolution ----
  void SetInfoView();
  static void SetNextEvo();
  static void EvoAnim();
  void EndEvoAnim();
  void HideNamesForFlicker();
  void ShowNewIconAnim();
  static void EndOp();
  static void ShowAdd();

 private:
  bool AfterEvo();  // true when it started a story
  // The once-only story the record shows as due but not seen, or 0.
  static int OwedStory();
  // The life taps have reached the next evolution.
  static bool EvolutionDue();
};

}  // namespace kelbo
