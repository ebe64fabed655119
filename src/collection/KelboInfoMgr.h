#pragma once
// The information screen's manager: which character is shown, its texts, and
// the show-only tap counters and combo windows (never written to the record).
#include "engine/GameObject.h"

namespace kelbo {

// KelboInfoMgr's class-wide state with its start values (a reset puts them back).
struct KelboInfoMgrState {
  int TapCount = 0;
  int TapCountL = 0;
  int TapCountR = 0;
  int CurrentCharId = 0;
  int CharId = 0;  // set by the collection list before the scene change
  int MaxCharNum = 0;
  bool isTappingL = false;
  bool isTappingR = false;
  int TappingTimesL = 0;
  int TappingTimesR = 0;
  int TappingCountL = 0;
  int TappingCountR = 0;
  int UseHand2Count = 10;
  int UseHand3Count = 35;
  int UseHand4Count = 60;
  int UseHand5Count = 100;
  ObjectRef textName_;
  ObjectRef rareIcon_;
  ObjectRef textDesc_;
  ObjectRef textType_;
};

class KelboInfoMgr : public Behaviour {
 public:
  using State = KelboInfoMgrState;
  static inline State state;
  static inline int& TapCount = state.TapCount;
  static inline int& TapCountL = state.TapCountL;
  static inline int& TapCountR = state.TapCountR;
  static inline int& CurrentCharId = state.CurrentCharId;
  static inline int& CharId = state.CharId;  // set by the collection list before the scene change
  static inline int& MaxCharNum = state.MaxCharNum;
  static const int TAPPING_COMBO_TIMES = 15;
  static inline bool& isTappingL = state.isTappingL;
  static inline bool& isTappingR = state.isTappingR;
  static inline int& TappingTimesL = state.TappingTimesL;
  static inline int& TappingTimesR = state.TappingTimesR;
  static inline int& TappingCountL = state.TappingCountL;
  static inline int& TappingCountR = state.TappingCountR;
  static inline int& UseHand2Count = state.UseHand2Count;
  static inline int& UseHand3Count = state.UseHand3Count;
  static inline int& UseHand4Count = state.UseHand4Count;
  static inline int& UseHand5Count = state.UseHand5Count;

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
  static inline ObjectRef& textName_ = state.textName_;
  static inline ObjectRef& rareIcon_ = state.rareIcon_;
  static inline ObjectRef& textDesc_ = state.textDesc_;
  static inline ObjectRef& textType_ = state.textType_;
};

}  // namespace kelbo
