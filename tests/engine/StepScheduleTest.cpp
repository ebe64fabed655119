// Steps that would do nothing pass without running, and the clock, the
// delayed calls and the input land on exactly the steps they land on when
// every step runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/RunLoop.h"
#include "engine/StepSchedule.h"
#include "support/World.h"

namespace kelbo {
namespace {

struct Rang {
  int64_t frame = 0;
  double time = 0;
};
std::vector<Rang> g_rang;
int g_updates = 0;

// Rings once a second after it starts, by a delayed call; its Update has
// nothing to do by itself.
struct Bell : Behaviour {
  void Start() override { Arm(); }
  void Update() override { ++g_updates; }
  double NextChange() const override { return kOnChange; }
  void Arm() {
    Invoke("ring", 1.0f, [this] {
      g_rang.push_back({Engine::Get().FrameCount(), Engine::Get().Time()});
      if (g_rang.size() < 3) Arm();
    });
  }
  void OnPress() { g_rang.push_back({-Engine::Get().FrameCount(), Engine::Get().Time()}); }
};
KELBO_BEHAVIOUR(Bell);
KELBO_HANDLER(Bell, OnPress);

// A behaviour with an Update that says nothing about its steps: each one may matter.
struct Busy : Behaviour {
  void Update() override {}
};
KELBO_BEHAVIOUR(Busy);

class StepScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { NewWorld(); }
  void NewWorld() {
    test::NewHeadlessWorld();
    g_rang.clear();
    g_updates = 0;
    GameObject* bell = Engine::Get().CreatePersistentObject("Bell");
    bell->localPosition = {100, 100};
    bell->button = Button{"Bell.OnPress", 50, 50};
    bell->AddBehaviour(Registry::Get().Create("Bell"));
    loop = std::make_unique<RunLoop>(Engine::Get());
    loop->Frame();  // started, the bell armed
    g_updates = 0;
  }
  std::unique_ptr<RunLoop> loop;
};

TEST_F(StepScheduleTest, QuietStepsPassAndTheCallsRingOnTheStepsTheyRingOnWhenEveryStepRuns) {
  for (int i = 0; i < 120; ++i) Engine::Get().Step();
  const std::vector<Rang> stepped = g_rang;
  const int64_t frames = Engine::Get().FrameCount();
  const double time = Engine::Get().Time();
  ASSERT_EQ(stepped.size(), 3u);

  NewWorld();
  const double step = 1.0 / Engine::Get().TargetFrameRate();
  loop->Tick(120 * step + step / 2, 4.0);  // four seconds slept: no stall cap for steps that do nothing
  ASSERT_EQ(g_rang.size(), stepped.size());
  for (size_t i = 0; i < stepped.size(); ++i) {
    EXPECT_EQ(g_rang[i].frame, stepped[i].frame) << i;
    EXPECT_EQ(g_rang[i].time, stepped[i].time) << i;  // the same sum, bit for bit
  }
  EXPECT_EQ(Engine::Get().FrameCount(), frames);
  EXPECT_EQ(Engine::Get().Time(), time);
  EXPECT_EQ(g_updates, 3) << "only the steps of the calls ran";
}

TEST_F(StepScheduleTest, InputArrivingAfterAQuietWaitIsTakenByTheLastOwedStepAtOnce) {
  const double step = 1.0 / Engine::Get().TargetFrameRate();
  Engine::Get().QueueInput({InputEvent::Kind::Down, 1, {100, 100}});
  Engine::Get().QueueInput({InputEvent::Kind::Up, 1, {100, 100}});
  loop->Tick(10 * step + step / 2, 10 * step);  // ten steps owed: nine pass, the tenth takes the press
  ASSERT_EQ(g_rang.size(), 1u);
  EXPECT_EQ(g_rang[0].frame, -(1 + 9)) << "handled before step 11, in the step the poll owed";
  EXPECT_EQ(Engine::Get().FrameCount(), 11);
  // A press between steps is stepped at once; the next step waits the longer.
  Engine::Get().QueueInput({InputEvent::Kind::Down, 1, {100, 100}});
  Engine::Get().QueueInput({InputEvent::Kind::Up, 1, {100, 100}});
  loop->Tick(step * 0.2);
  EXPECT_EQ(g_rang.size(), 2u);
  EXPECT_EQ(Engine::Get().FrameCount(), 12);
  loop->Tick(step * 0.9);
  EXPECT_EQ(Engine::Get().FrameCount(), 12) << "the early step used this one's time";
  loop->Tick(step * 1.0);
  EXPECT_EQ(Engine::Get().FrameCount(), 13);
}

TEST_F(StepScheduleTest, AStallBeyondTheSleepIsNotCaughtUpEvenWhenNothingIsDue) {
  const int64_t before = Engine::Get().FrameCount();
  loop->Tick(3600.0, 0.5);  // an hour hidden, half a second of it slept
  EXPECT_EQ(Engine::Get().FrameCount() - before, static_cast<int64_t>((0.5 + 0.25) * Engine::Get().TargetFrameRate()));
  EXPECT_TRUE(g_rang.empty()) << "the bell's second has not come in game time";
}

TEST_F(StepScheduleTest, TheLoopSleepsUntilTheNextCallOrAsLongAsItMayWhenNothingIsDue) {
  EXPECT_NEAR(loop->SecondsUntilWork(5.0), 1.0, 0.5 / Engine::Get().TargetFrameRate());
  for (int i = 0; i < 3 * 30 + 1; ++i) loop->Frame();  // every ring rung
  ASSERT_EQ(g_rang.size(), 3u);
  EXPECT_EQ(loop->SecondsUntilWork(5.0), 5.0);
}

TEST_F(StepScheduleTest, WhatKeepsEveryStepRunning) {
  Engine& e = Engine::Get();
  const double next = e.Time() + 1.0 / e.TargetFrameRate();
  ASSERT_GT(StepSchedule::Wake(e), next) << "only the bell, armed";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"input waiting", [] { Engine::Get().QueueInput(InputEvent::KeyPress(InputKey::Confirm)); }},
      {"a scene change asked for", [] { Engine::Get().LoadScene("NONE"); }},
      {"a behaviour not yet started",
       [] { Engine::Get().CreatePersistentObject("New")->AddBehaviour(Registry::Get().Create("Bell")); }},
      {"an Update that says nothing",
       [] {
         GameObject* o = Engine::Get().CreatePersistentObject("Any");
         o->AddBehaviour(Registry::Get().Create("Busy"));
         Engine::Get().Step();
       }},
      {"a hook with no quiet test", [] { Engine::Get().AddLateUpdateHook("other", [](float) {}); }},
      {"the window resized", [] { static_cast<HeadlessBackend&>(Engine::Get().backend()).SetScreen(500, 900); }},
      {"a call due in the next step", [] {
         Engine::Get().Invoke(nullptr, "soon", 0.01f, [] {});
       }},
  };
  for (const Case& c : cases) {
    NewWorld();
    c.make();
    Engine& w = Engine::Get();
    EXPECT_LE(StepSchedule::Wake(w), w.Time() + 1.0 / w.TargetFrameRate()) << c.what;
    EXPECT_EQ(StepSchedule::PassQuietSteps(w, 10), 0) << c.what;
  }
}

}  // namespace
}  // namespace kelbo
