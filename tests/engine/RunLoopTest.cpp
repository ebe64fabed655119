// The run loop and the input timing: window events are handed to the next
// logic step (at once when none is owed yet), and a press is handled inside
// the step whose tap flag it raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/RunLoop.h"
#include "support/World.h"

namespace kelbo {
namespace {

std::vector<std::string> g_log;

// Writes down, per step, whether the step saw a tap, and every press.
struct TapWatcher : Behaviour {
  void Update() override {
    g_log.push_back("step " + std::to_string(Engine::Get().FrameCount()) +
                    (Engine::Get().PrimaryPressedThisFrame() ? " tap" : ""));
  }
  void OnPress() { g_log.push_back("press before step " + std::to_string(Engine::Get().FrameCount() + 1)); }
};
KELBO_BEHAVIOUR(TapWatcher);
KELBO_HANDLER(TapWatcher, OnPress);

// A window stand-in: each poll hands over the events given for it.
class ScriptedWindow : public HeadlessBackend {
 public:
  bool PollEvents(Engine& e) override {
    ++polls;
    for (auto& ev : next) e.QueueInput(ev);
    next.clear();
    return !closed;
  }
  void Render(Engine&) override { ++renders; }
  std::vector<InputEvent> next;
  int polls = 0, renders = 0;
  bool closed = false;
};

class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto w = std::make_unique<ScriptedWindow>();
    window = w.get();
    test::NewHeadlessWorld(std::move(w));
    g_log.clear();
    GameObject* b = Engine::Get().CreatePersistentObject("Button");
    b->localPosition = {100, 100};
    b->button = Button{"TapWatcher.OnPress", 50, 50};
    b->AddBehaviour(Registry::Get().Create("TapWatcher"));
    Engine::Get().Step();  // started
    g_log.clear();
  }
  void TapButton() {
    window->next = {{InputEvent::Kind::Down, 1, {100, 100}}, {InputEvent::Kind::Up, 1, {100, 100}}};
  }
  ScriptedWindow* window = nullptr;
};

TEST_F(RunLoopTest, APressPolledBetweenStepsIsSteppedAtOnceAndTheNextStepWaitsTheLonger) {
  RunLoop loop(Engine::Get());
  const double step = 1.0 / Engine::Get().TargetFrameRate();
  TapButton();
  ASSERT_TRUE(loop.Tick(step * 0.4));  // no step owed yet, but a press waits
  EXPECT_EQ(g_log, (std::vector<std::string>{"press before step 2", "step 2 tap"}));
  EXPECT_EQ(window->renders, 1);
  g_log.clear();
  ASSERT_TRUE(loop.Tick(step * 0.7));
  EXPECT_EQ(g_log, std::vector<std::string>{}) << "the early step took this one's time";
  ASSERT_TRUE(loop.Tick(step * 1.0));
  EXPECT_EQ(g_log, std::vector<std::string>{"step 3"});
}

TEST_F(RunLoopTest, AfterAStallOnlyTheFirstOfTheOwedStepsGetsThePress) {
  RunLoop loop(Engine::Get());
  const double step = 1.0 / Engine::Get().TargetFrameRate();
  TapButton();
  ASSERT_TRUE(loop.Tick(step * 3.5));
  EXPECT_EQ(g_log, (std::vector<std::string>{"press before step 2", "step 2 tap", "step 3", "step 4"}));
  EXPECT_EQ(window->polls, 1);
  EXPECT_EQ(window->renders, 1);
  // A long stall runs a quarter second at most, then draws.
  g_log.clear();
  ASSERT_TRUE(loop.Tick(10.0));
  EXPECT_EQ(g_log.size(), static_cast<size_t>(0.25 * Engine::Get().TargetFrameRate()));
}

TEST_F(RunLoopTest, AFrameRunsOneStepAndAClosedWindowEndsTheLoop) {
  RunLoop loop(Engine::Get());
  TapButton();
  ASSERT_TRUE(loop.Frame());
  EXPECT_EQ(g_log, (std::vector<std::string>{"press before step 2", "step 2 tap"}));
  window->closed = true;
  EXPECT_FALSE(loop.Frame());
  loop.Run();  // returns at once: the window is closed
  EXPECT_EQ(g_log.size(), 2u);
}

}  // namespace
}  // namespace kelbo
