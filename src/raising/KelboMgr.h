#pragma once
// The raising screen's controller. Its tap, combo and gauge state is
// class-wide so the hand buttons, the food entries, the animators and the next
// visit of the screen reach it without references; it is set up again each
// time the screen is created and read back from the player record at start.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

struct PlayerData;
class KelboUpdataTextCountAnim;
class KelboChar;
class TweenAnimZoomInSc;
class KelboUpdataTextCountAnimL;
class KelboUpdataTextCountAnimR;

class KelboMgr : public Behaviour {
 public:
  // ---- record and character ----
  static PlayerData* playerData;
  static int CharId;
  static int CurrentCharId;
  static int MaxCharNum;
  static int nextEvoCount;
  static ObjectRef TextNextCount;
  static bool isOpStory;  // the opening story is due (set by a new game)

  // ---- taps and combos ----
  static int TapCountL;
  static int TapCountR;
  static int TapCount;
  static constexpr int TAPPING_COMBO_TIMES = 15;  // frames
  static bool isTappingL;
  static bool isTappingR;
  static int TappingTimesL;
  static int TappingTimesR;
  static int TappingCountL;
  static int TappingCountR;
  static constexpr int UseHand2Count = 10;
  static constexpr int UseHand3Count = 35;
  static constexpr int UseHand4Count = 60;
  static constexpr int UseHand5Count = 100;
  static ObjectRef TapCounText;
  static ObjectRef TapCounTextL;
  static ObjectRef TapCounTextR;
  static BehaviourRef<KelboUpdataTextCountAnim> TextCountNumScr;
  static BehaviourRef<KelboUpdataTextCountAnimL> TextCountNumScrL;
  static BehaviourRef<KelboUpdataTextCountAnimR> TextCountNumScrR;

  // ---- working copies of the record, read when the screen starts ----
  static int _total_tap_chara_life;
  static int _tap_current_chara;
  static int _total_tap_game;
  static int _l_tap_current_chara;
  static int _r_tap_current_chara;
  static int _last_food_tap;
  static float _friend_rate;
  static float _hunger_rate;
  static constexpr int friendCount = 3000;
  static constexpr int hungerCount = 1000;

  // ---- gauges and food menu ----
  static ObjectRef TextFriendRate;
  static ObjectRef TextFoodRate;
  static ObjectRef barFriend;
  static ObjectRef barFood;
  static float baseBarW;
  static float baseBarH;
  static ObjectRef FoodSet;
  static ObjectRef FoodSet1;
  static ObjectRef FoodSet2;
  static ObjectRef FoodSet3;
  static ObjectRef FoodSet4;
  static bool isShowFoodSet;

  // Per screen.
  ObjectRef TextNextEvoInfo;
  ObjectRef TextCharName, TextCharGeneration, TextCharType, RareIcon;
  // The screen's character view, badge and new-character icon (class-wide:
  // the evolution steps are class-wide calls).
  static BehaviourRef<KelboChar> CharSet;
  static BehaviourRef<TweenAnimZoomInSc> TxtAnimNew;
  static ObjectRef IconNewColInfo;

  // Back to the values of program start (each test starts clean).
  static void ResetForTests();

  // Puts an image on a sprite; a missing picture leaves it empty (logged).
  static void SetImagePath(GameObject& obj, const std::string& path);

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;  // combo windows, one frame at a time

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
