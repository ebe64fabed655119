#pragma once
// Which of the coming logic steps would do nothing, so that the run loop can
// let them pass without running them and sleep until the next one that does.
//
// A step does something when input or a tap waits for it, a scene change is
// asked for, a behaviour waits for its Start, a delayed call falls due by its
// time (DelayedCalls::AnyDueBy), a late hook is busy (a hook counts as busy
// unless it registered a quiet test: the tweens are quiet while none runs),
// a particle burst is still moving (Redraw::Animating), the screen is not the
// one the last run step saw (window size, camera, safe edges), or the time of
// the step reaches a live behaviour's Behaviour::NextChange. Wake() is the
// earliest such game time: the step at game time t does nothing by itself
// while t < Wake(). A passed step advances the clock exactly as Step does
// (Engine::PassQuietStep), so the clock after passed and run steps is the
// same sum of 1/fps steps as after running them all.
#include <functional>
#include <string>
#include <vector>

#include "engine/StageView.h"
#include "engine/Types.h"

namespace kelbo {

class Engine;
class GameObject;

struct StepScheduleState {
  // The screen the last step run by the loop saw.
  int width = -1, height = -1;
  float cameraSize = 0.f;
  StageRect safe;
  std::vector<GameObject*> objects;  // kept between asks: asking allocates nothing
};

class StepSchedule {
 public:
  using State = StepScheduleState;
  static inline State state;

  // The earliest game time from which a step does something by itself; at
  // or before Time() when the next step must run; infinity when only input
  // or the window can bring work. Input waiting in the queue is left out
  // when ignoreQueuedInput: it arrived at the end of the time being caught
  // up, so it belongs to the last of the owed steps.
  static double Wake(Engine& e, bool ignoreQueuedInput = false);
  // What makes the next step run, in words ("nothing" when it would not).
  static std::string WhatRuns(Engine& e);
  // Passes up to `most` of the coming steps that do nothing; how many passed.
  static int PassQuietSteps(Engine& e, int most, bool ignoreQueuedInput = false);
  // How many steps from now the first one that does something is (1: the
  // next), at most `cap`.
  static int StepsUntilWake(Engine& e, int cap);
  // The loop ran a step: remember the screen it saw.
  static void StepRan(Engine& e);

  // A late hook of this name does nothing by itself while quiet() is true.
  static bool QuietHook(const std::string& hookName, std::function<bool()> quiet);

 private:
  static double Wake(Engine& e, bool ignoreQueuedInput, std::string* why);
};

}  // namespace kelbo
