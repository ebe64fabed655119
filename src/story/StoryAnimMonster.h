#pragma once
// Stage director of the monster story overlay "SPEAK_MON": as StoryAnim, with a
// monster picture, no head plate, and seven effect objects for the monster
// rising into view, appearing, vanishing, being knocked out, slashed and
// struck by magic.
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace kelbo {

class TextControllerMonster;

class StoryAnimMonster : public Behaviour {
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

  ObjectRef charObj;
  Sprite* StoryCharImg = nullptr;
  TextControllerMonster* textController = nullptr;
  ObjectRef mesWindow;

  ObjectRef effUzu;
  ObjectRef effOut;
  ObjectRef effOut2;
  ObjectRef effSlash;
  ObjectRef effMagic;
  ObjectRef effMagic2;
  ObjectRef effShow1;

  static int currentScene;
  static std::function<void()> CallbackF;
  static bool TapActive;

  void Awake() override;
  void Start() override;

  void SetCharImg(const std::string& charId);
  void setCharAnim(const std::string& animId);
  void ShowMesWindow();
  void HideMesWindow();
  void FadeOut();
  void EndStoryAnim();
  void EndMes();

  void LeftIn();
  void RightIn();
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

  static void ResetForTests();

 private:
  void SlideIn(float fromX);
  void UzuTimeline(float lastScale, void (StoryAnimMonster::*onEnd)());
};

}  // namespace kelbo
