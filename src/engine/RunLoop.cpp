#include "engine/RunLoop.h"

#include <chrono>

#include "engine/Engine.h"

namespace kelbo {

bool RunLoop::Frame() {
  if (!engine_.backend().PollEvents(engine_)) return false;
  engine_.Step();
  engine_.backend().Render(engine_);
  return true;
}

bool RunLoop::Tick(double elapsedSeconds) {
  if (!engine_.backend().PollEvents(engine_)) return false;
  // The logic runs at the fixed step; the window's pace only decides drawing.
  const double step = 1.0 / engine_.TargetFrameRate();
  owed_ += elapsedSeconds;
  if (owed_ > 0.25) owed_ = 0.25;  // after a stall, do not race to catch up
  bool stepped = false;
  while (owed_ >= step) {
    engine_.Step();
    owed_ -= step;
    stepped = true;
  }
  if (stepped || drawIdleFrames) engine_.backend().Render(engine_);
  return true;
}

void RunLoop::Run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (;;) {
    auto now = clock::now();
    double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!Tick(elapsed)) return;
    engine_.backend().WaitForNextFrame(1.0 / engine_.TargetFrameRate() - owed_);
  }
}

}  // namespace kelbo
