// The raising screen left alone has nothing to do until the banner's next
// refresh, so the loop lets the steps pass; catching up on a minute at once
// leaves the screen exactly as stepping through it does, and every change a
// player's taps make is drawn.
#include <string>

#include "adservice/AdService.h"
#include "engine/Redraw.h"
#include "engine/RunLoop.h"
#include "engine/StepSchedule.h"
#include "raising/RaisingWorld.h"
#include "support/DrawnState.h"

namespace kelbo {
namespace {

class IdleTest : public test::RaisingWorld {
 protected:
  // The screen opened and settled: the counts shown, the banner loaded.
  RunLoop& OpenAndSettle() {
    Open();
    loop = std::make_unique<RunLoop>(Engine::Get());
    for (int i = 0; i < 90; ++i) loop->Frame();
    return *loop;
  }
  struct Seen {
    std::string drawn;
    int64_t frames;
    double time;
    int bannerLoads;
  };
  Seen Now() {
    Engine& e = Engine::Get();
    return {test::DrawnState(e), e.FrameCount(), e.Time(), AdService::Banner()->loadsStarted()};
  }
  std::unique_ptr<RunLoop> loop;
};

TEST_F(IdleTest, LeftAloneItWaitsForTheBannersRefreshAndAMinuteCaughtUpAtOnceEqualsStepping) {
  OpenAndSettle();
  Engine& engine = Engine::Get();
  const double wake = StepSchedule::Wake(engine);
  EXPECT_GT(wake, engine.Time() + 1.0) << "nothing to do for a while, but " << StepSchedule::WhatRuns(engine);
  EXPECT_LT(wake, engine.Time() + 61.0) << "but the banner's refresh is timed";
  const int steps = 65 * 30;
  for (int i = 0; i < steps; ++i) loop->Frame();
  const Seen stepped = Now();
  EXPECT_GT(stepped.bannerLoads, 1) << "the refresh came";

  TearDown();
  SetUp();
  OpenAndSettle();
  for (int i = 0; i < 13; ++i) loop->Tick(5.0, 5.0);  // a window that slept five seconds at a time
  loop->Tick(0.5 / 30);
  const Seen caught = Now();
  EXPECT_EQ(caught.frames, stepped.frames);
  EXPECT_EQ(caught.time, stepped.time);
  EXPECT_EQ(caught.bannerLoads, stepped.bannerLoads);
  EXPECT_EQ(caught.drawn, stepped.drawn);
}

TEST_F(IdleTest, EveryChangeTheTapsAndTheMenuMakeIsDrawn) {
  OpenAndSettle();
  Engine& e = Engine::Get();
  std::string shown = test::DrawnState(e);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      e.Step();
      const bool drew = Redraw::Present(e);
      const std::string now = test::DrawnState(e);
      if (drew) shown = now;
      else ASSERT_EQ(now, shown) << "changed but not drawn, frame " << e.FrameCount();
    }
  };
  for (int i = 0; i < 12; ++i) {
    Press(i % 3 ? "ButtonL" : "ButtonR");
    frames(4);
  }
  frames(60);
  Press("ButtonFood");
  frames(90);
  Press("ButtonMenu");
  frames(60);
}

}  // namespace
}  // namespace kelbo
