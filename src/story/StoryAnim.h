#pragma once
// Stage director of the story overlay "SPEAK": the shared staging of
// StoryDirector with a character picture, the head plate and bottom bar
// tinted per line, and "jump", "zoom" and "shake" shutting taps while they
// run. After the closing fade it hands the end of the story to CallbackF
// (App::EndSpeak).
#include <functional>
#include <string>

#include "story/StoryDirector.h"

namespace kelbo {

class TextController;

// StoryAnim's class-wide state with its start values (a reset puts them back).
struct StoryAnimState {
  int currentScene = 0;
  std::function<void()> CallbackF;
  bool TapActive = true;
};

class StoryAnim : public StoryDirector {
 public:
  TextController* textController = nullptr;
  ObjectRef UiBottom;
  ObjectRef HeadInfo;

  // Class-wide: set by App::PlaySpeak, read here and by the dialogue.
  using State = StoryAnimState;
  static inline State state;
  static inline int& currentScene = state.currentScene;
  static inline std::function<void()>& CallbackF = state.CallbackF;
  static inline bool& TapActive = state.TapActive;

  void Configure(const LayoutValues& v) override;
  void Awake() override;
  void Start() override;

  void SetCharImg(const std::string& charId) override;
  void SetHead(const std::string& isHideHead);
  void setCharAnim(const std::string& animId);
  void EndStoryAnim() override;
  void EndAnimCanTap();
  void EndActiveJump();

  void ActiveJump();
  void ActiveZoom();
  void ActiveShake();

  static void ResetForTests();
};

}  // namespace kelbo
