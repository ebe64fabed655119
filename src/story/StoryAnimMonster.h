#pragma once
// Stage director of the monster story overlay "SPEAK_MON": the shared staging
// of StoryDirector with a monster picture, no head plate, "jump", "zoom" and
// "shake" that leave taps open, and seven effect objects for the monster
// rising into view, appearing, vanishing, being knocked out, slashed and
// struck by magic.
#include <functional>
#include <string>

#include "story/StoryDirector.h"

namespace kelbo {

class TextControllerMonster;

// StoryAnimMonster's class-wide state with its start values (a reset puts them back).
struct StoryAnimMonsterState {
  int currentScene = 0;
  std::function<void()> CallbackF;
  bool TapActive = true;
};

class StoryAnimMonster : public StoryDirector {
 public:
  TextControllerMonster* textController = nullptr;

  ObjectRef effUzu;
  ObjectRef effOut;
  ObjectRef effOut2;
  ObjectRef effSlash;
  ObjectRef effMagic;
  ObjectRef effMagic2;
  ObjectRef effShow1;

  using State = StoryAnimMonsterState;
  static inline State state;
  static inline int& currentScene = state.currentScene;
  static inline std::function<void()>& CallbackF = state.CallbackF;
  static inline bool& TapActive = state.TapActive;

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;

  void SetCharImg(const std::string& charId) override;
  void setCharAnim(const std::string& animId);
  void EndStoryAnim() override;

  void ActiveJump();
  void ActiveZoom();
  void ActiveShake();
  void ActiveUpperShow();
  void ActiveShow();
  void ActiveHide();
  void ActiveOut();
  void ActiveSlash();
  void ActiveMagic();

  void EndUpperShow();
  void EndEffShow1();
  void EndActiveShow();
  void EndActiveHide();
  void EndActiveOut();
  void EndMagic1();
  void EndMagic2();

 private:
  void UzuTimeline(float lastScale, void (StoryAnimMonster::*onEnd)());
};

}  // namespace kelbo
