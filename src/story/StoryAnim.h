#pragma once
// Stage director of the story overlay "SPEAK": records the home positions of
// the character and the message window, starts the dialogue, opens and closes
// the window, plays each line's staging command and, after the closing fade,
// hands the end of the story to CallbackF (App::EndSpeak).
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace kelbo {

class TextController;

class StoryAnim : public Behaviour {
 public:
  float CentarX = 0.f;
  float CentarY = 0.f;
  float WindowX = 0.f;
  float WindowY = 0.f;
  int OutViewX = 600;
  int RightX = 300;
  int LeftX = 180;
  int UpperY = 900;
  float BaseCharScale = 0.52f;
  float BaseWindowScale = 0.7f;

  // References kept at creation and start.
  ObjectRef charObj;      // the animation target (this object)
  Sprite* StoryCharImg = nullptr;
  TextController* textController = nullptr;
  ObjectRef mesWindow;
  ObjectRef UiBottom;
  ObjectRef HeadInfo;

  // Class-wide: set by App::PlaySpeak, read here and by the dialogue.
  static int currentScene;
  static std::function<void()> CallbackF;
  static bool TapActive;

  void Awake() override;
  void Start() override;

  void SetCharImg(const std::string& charId);
  void SetHead(const std::string& isHideHead);
  void setCharAnim(const std::string& animId);
  void ShowMesWindow();
  void HideMesWindow();
  void FadeOut();
  void EndStoryAnim();
  void EndMes();
  void EndAnimCanTap();
  void EndActiveJump();

  void LeftIn();
  void RightIn();
  void ActiveJump();
  void ActiveZoom();
  void ActiveShake();

  static void ResetForTests();

 private:
  void SlideIn(float fromX);
};

}  // namespace kelbo
