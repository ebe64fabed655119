#include "engine/RunLoop.h"

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "engine/Redraw.h"
#include "engine/StepSchedule.h"

namespace kelbo {

namespace {
// A sleeping loop still looks up now and then, in case a wake-up was missed.
constexpr double kLongestSleep = 1.0;
// After a stall, at most this much time of steps that do something is caught up.
constexpr double kLongestCatchUp = 0.25;
}  // namespace

bool RunLoop::Step() {
  engine_.Step();
  StepSchedule::StepRan(engine_);
  return true;
}

void RunLoop::FirstStep() {
  if (engine_.FrameCount() == 0) Step();
}

bool RunLoop::Frame() {
  if (!engine_.backend().PollEvents(engine_)) return false;
  Step();
  Redraw::Present(engine_);
  return true;
}

bool RunLoop::Tick(double elapsedSeconds, double sleptSeconds) {
  if (!engine_.backend().PollEvents(engine_)) return false;
  // The logic runs at the fixed step; the window's pace only decides drawing.
  const double step = 1.0 / engine_.TargetFrameRate();
  if (engine_.FrameCount() == 0) owed_ = std::max(owed_, step);  // the first picture at once
  owed_ += std::min(elapsedSeconds, sleptSeconds + kLongestCatchUp);
  double busyTime = kLongestCatchUp;  // steps that do something, after a stall
  if (owed_ >= 0.0 && owed_ < step && engine_.InputQueued()) {
    Step();  // a tap at once
    owed_ -= step;
    busyTime -= step;
  }
  while (owed_ >= step) {
    // Steps that do nothing pass however many are owed; input that arrived
    // meanwhile is the last owed step's.
    const int owed = static_cast<int>(owed_ / step);
    owed_ -= step * StepSchedule::PassQuietSteps(engine_, engine_.InputQueued() ? owed - 1 : owed, true);
    if (owed_ < step) break;
    if (busyTime < step) {  // do not race to catch up
      owed_ = std::min(owed_, busyTime);
      break;
    }
    Step();
    owed_ -= step;
    busyTime -= step;
  }
  Redraw::Present(engine_);
  return true;
}

double RunLoop::SecondsUntilWork(double maxSeconds) {
  const double step = 1.0 / engine_.TargetFrameRate();
  const int cap = static_cast<int>(maxSeconds / step) + 1;
  const int steps = StepSchedule::StepsUntilWake(engine_, cap);
  return std::clamp(steps * step - owed_, 0.0, maxSeconds);
}

void RunLoop::Run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  double slept = 0.0;
  for (;;) {
    auto now = clock::now();
    double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!Tick(elapsed, slept)) return;
    slept = SecondsUntilWork(kLongestSleep);
    engine_.backend().WaitForNextFrame(slept);
  }
}

}  // namespace kelbo
