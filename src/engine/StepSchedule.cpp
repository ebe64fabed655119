/*
 * Works out whether the next logic step has work and, if not, how many steps may pass first. The
 * private Wake tests the reasons in turn and returns minus infinity at the first that holds, else
 * the earliest time a delayed call or behaviour asks for. PassQuietSteps and StepsUntilWake turn
 * that time into step counts. StepRan must follow each step the loop runs, or a changed screen
 * goes on counting as new.
 */
#include "engine/StepSchedule.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/ClassState.h"
#include "engine/DelayedCalls.h"
#include "engine/Engine.h"
#include "engine/Redraw.h"

namespace kelbo {

KELBO_CLASS_STATE(StepSchedule);

namespace {
// Filled once at start-up by the hooks' own files, like the handler registry.
std::map<std::string, std::function<bool()>>& QuietHooks() {
  // Built on first use, so hooks may register during static initialisation in whatever order their
  // files load.
  static std::map<std::string, std::function<bool()>> hooks;
  return hooks;
}

// Earlier than any clock time, so callers' comparisons need no special case for "at once".
constexpr double kNow = -std::numeric_limits<double>::infinity();

bool SameScreen(Engine& e, const StepScheduleState& s) {
  return e.backend().ScreenWidth() == s.width && e.backend().ScreenHeight() == s.height &&
         e.camera.orthographicSize == s.cameraSize && e.SafeRect() == s.safe;
}

double NextStepTime(const Engine& e) { return e.Time() + 1.0 / static_cast<double>(e.TargetFrameRate()); }
}  // namespace

bool StepSchedule::QuietHook(const std::string& hookName, std::function<bool()> quiet) {
  QuietHooks()[hookName] = std::move(quiet);
  return true;
}

void StepSchedule::StepRan(Engine& e) {
  state.width = e.backend().ScreenWidth();
  state.height = e.backend().ScreenHeight();
  state.cameraSize = e.camera.orthographicSize;
  state.safe = e.SafeRect();
}

double StepSchedule::Wake(Engine& e, bool ignoreQueuedInput) { return Wake(e, ignoreQueuedInput, nullptr); }

std::string StepSchedule::WhatRuns(Engine& e) {
  std::string why;
  Wake(e, false, &why);
  return why;
}

double StepSchedule::Wake(Engine& e, bool ignoreQueuedInput, std::string* why) {
  auto now = [why](const std::string& what) {
    if (why) *why = what;
    return kNow;
  };
  if (!ignoreQueuedInput && e.InputQueued()) return now("input");
  if (e.TapPending()) return now("a tap");
  if (e.HasPendingSceneChange()) return now("a scene change");
  if (!SameScreen(e, state)) return now("a new screen");
  if (Redraw::Animating(NextStepTime(e))) return now("a particle burst");
  std::string hook;
  e.ForEachLateHook([&](const std::string& name) {
    // A hook without a quiet test counts as busy; of several busy ones, the last visited is named.
    auto it = QuietHooks().find(name);
    if (it == QuietHooks().end() || !it->second()) hook = name;
  });
  if (!hook.empty()) return now("the hook " + hook);
  // A due call runs when the step's time reaches it, less the calls' slack.
  if (e.delayedCalls().AnyDueBy(NextStepTime(e))) return now("a delayed call");
  double wake = e.delayedCalls().NextDue();
  e.CollectObjects(state.objects);
  for (GameObject* o : state.objects) {
    // Behaviours on inactive objects are skipped, so one still waiting to start there does not
    // keep the loop awake.
    if (o->behaviours().empty() || !o->ActiveInHierarchy()) continue;
    for (const auto& b : o->behaviours()) {
      if (!b->started()) return now(b->TypeName() + " on " + o->name() + " starting");
      wake = std::min(wake, b->NextChange());
      if (wake <= e.Time()) return now(b->TypeName() + " on " + o->name());
    }
  }
  if (why) *why = "nothing";
  return wake;
}

int StepSchedule::PassQuietSteps(Engine& e, int most, bool ignoreQueuedInput) {
  if (most <= 0) return 0;
  // Asked once for the whole run; the loop below then compares times only.
  const double wake = Wake(e, ignoreQueuedInput);
  int passed = 0;
  // The due calls' slack is checked step by step, as RunDue would.
  while (passed < most && NextStepTime(e) < wake && !e.delayedCalls().AnyDueBy(NextStepTime(e))) {
    e.PassQuietStep();
    ++passed;
  }
  return passed;
}

int StepSchedule::StepsUntilWake(Engine& e, int cap) {
  const double wake = Wake(e);
  if (wake <= NextStepTime(e)) return 1;
  // Neither value gives a time to count towards, so the answer is the cap.
  if (wake == std::numeric_limits<double>::infinity() || wake == Behaviour::kOnChange) return cap;
  const double step = 1.0 / static_cast<double>(e.TargetFrameRate());
  double t = e.Time();
  int k = 0;
  while (k < cap) {
    // Adds step by step as the clock does, so rounding agrees. At 50 fps from 0 with wake 0.05, t
    // goes 0.02, 0.04, 0.06 and the answer is 3, if no delayed call falls due sooner.
    t += step;
    ++k;
    if (!(t < wake) || e.delayedCalls().AnyDueBy(t)) break;
  }
  return k;
}

}  // namespace kelbo
