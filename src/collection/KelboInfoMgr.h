#pragma once
// The information screen's manager: which character is shown, its texts, and
// the show-only tap counters and combo windows (never written to the record).
#include "engine/GameObject.h"

namespace kelbo {

class KelboInfoMgr : public Behaviour {
 public:
  static int TapCount;
  static int TapCountL;
  static int TapCountR;
  static int CurrentCharId;
  static int CharId;  // set by the collection list before the scene change
  static int MaxCharNum;
  static const int TAPPING_COMBO_TIMES = 15;
  static bool isTappingL;
  static bool isTappingR;
  static int TappingTimesL;
  static int TappingTimesR;
  static int TappingCountL;
  static int TappingCountR;
  static int UseHand2Count;
  static int UseHand3Count;
  static int UseHand4Count;
  static int UseHand5Count;

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void GreyOutArrowsIfAlone();

  // Name, rarity badge, description and stage of CurrentCharId.
  static void SetCharInfo();

  // The look of an arrow that has nowhere to step.
  static constexpr Color kGreyedOut{0.55f, 0.55f, 0.55f, 0.5f};

  // The labels SetCharInfo writes (class-wide, as the call is).
  static ObjectRef textName_, rareIcon_, textDesc_, textType_;
};

}  // namespace kelbo
