#pragma once
// What the two stage directors (StoryAnim for "SPEAK", StoryAnimMonster for
// "SPEAK_MON") share: the stage centre and the window's home taken at the
// start, the window opening and closing, the closing fade that ends the
// story, the slides "leftIn" and "rightIn", and the timelines of "jump",
// "zoom" and "shake". Each director keeps its own class-wide currentScene,
// CallbackF and TapActive, and decides itself which commands shut taps.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class Timeline;

class StoryDirector : public Behaviour {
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

  ObjectRef charObj;  // the animation target (this object)
  Sprite* StoryCharImg = nullptr;
  ObjectRef mesWindow;

  virtual void SetCharImg(const std::string& charId) = 0;
  void ShowMesWindow();
  void HideMesWindow();
  void FadeOut();
  // Runs the director's own CallbackF once.
  virtual void EndStoryAnim() = 0;
  void EndMes();

  void LeftIn();
  void RightIn();

 protected:
  static Vec2 Both(float s) { return {s, s}; }

  // Takes the stage centre from this object and the window's home from
  // mesWindow, and makes this object's sprite the image view.
  void TakeStage();
  // Has the controller next to this director select the story and show its
  // first line, then opens the window. A missing controller is a layout fault.
  template <class Controller>
  void StartDialogue(Controller*& controller, int scene, const std::string& missing) {
    GameObject* self = gameObject();
    controller = self->Get<Controller>();
    if (!controller) throw std::runtime_error(missing + " on " + self->name());
    controller->init(scene);
    SetCharImg(controller->getFirstCharId());
    (void)controller->getFirstBgId();  // backgrounds have no effect
    controller->isStory = true;
    controller->SetNextLine(scene);
    ShowMesWindow();
  }

  // Shows image folderPrefix + charId, or no image for an empty id.
  void ShowCharImage(const std::string& folderPrefix, const std::string& charId);
  // A copy: the callback may start the next story, which sets a new CallbackF.
  static void RunCallback(std::function<void()> cb) {
    if (cb) cb();
  }

  // The timelines of "jump", "zoom" and "shake" on this object, for the
  // director to add its completion step to. opaqueFirst: the hop starts by
  // making the character fully opaque.
  Timeline& JumpTimeline(bool opaqueFirst);
  Timeline& ZoomTimeline();
  Timeline& ShakeTimeline();

 private:
  void SlideIn(float fromX);
  std::weak_ptr<Timeline> slide_;  // the slide-in last started, while it runs
};

}  // namespace kelbo
