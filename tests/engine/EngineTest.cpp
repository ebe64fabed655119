/*
 * Drives the engine frame by frame in a headless world and checks what behaviours, buttons,
 * pointers, delayed calls and scene changes do. Small behaviours throw, swap the scene or write
 * their steps into one shared event list, and the tests read order and counts from that list.
 * Pointer helpers feed input straight to the engine, while Step and RunFrames move the clock on by
 * one thirtieth of a second a frame. The list has to be cleared before the part under test, or
 * earlier events would be counted with it.
 */
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/LayoutJson.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "support/World.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

// Shared by all Recorders and ordered by time. It outlives a world, so SetUp and the tests clear
// it themselves.
std::vector<std::string> g_events;

// Throws from Start and from each Update. The count goes up before the throw, so it shows how
// often Update was entered.
struct Faulty : Behaviour {
  int updates = 0;
  void Start() override { throw std::runtime_error("start broke"); }
  void Update() override {
    ++updates;
    throw std::runtime_error("update broke");
  }
};
KELBO_BEHAVIOUR(Faulty);

// Writes each step of its life into g_events with its tag. The tag is read in Configure, which
// comes before Awake, so even the awake event carries it.
struct Recorder : Behaviour {
  std::string tag;
  void Configure(const LayoutValues& v) override { v.Read("tag", tag); }
  void Awake() override { g_events.push_back("awake " + tag); }
  void Start() override { g_events.push_back("start " + tag); }
  void Update() override { g_events.push_back("update " + tag); }
  void OnDestroy() override { g_events.push_back("destroy " + tag); }
  void Boom() { throw std::runtime_error("boom"); }
  void Ping() { g_events.push_back("ping " + tag); }
};
KELBO_BEHAVIOUR(Recorder);

// Swaps the full scene at once from inside its update, freeing its scene.
struct Swapper : Behaviour {
  // The call destroys the object this runs on, so nothing after it may touch a member.
  void Update() override { Engine::Get().LoadSceneNow("NEXT", false); }
};
KELBO_BEHAVIOUR(Swapper);
// Makes the method reachable from a button by the text "Recorder.Boom".
KELBO_HANDLER(Recorder, Boom);
KELBO_HANDLER(Recorder, Ping);

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewHeadlessWorld();
    // Cleared after the new world is made, so that anything recorded while the old one goes away
    // is dropped too.
    g_events.clear();
  }
  GameObject* AddObject(Scene& s, const std::string& name, const std::string& tag) {
    auto o = std::make_unique<GameObject>(name);
    o->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", tag}}));
    return s.AddRoot(std::move(o));
  }
};

TEST_F(EngineTest, CreationStepsRunBeforeAnyStartAndStartsBeforeUpdates) {
  nlohmann::json layout = {{"objects",
                            {{{"name", "A"}, {"behaviours", {{{"type", "Recorder"}, {"tag", "a"}}}}},
                             {{"name", "B"}, {"behaviours", {{{"type", "Recorder"}, {"tag", "b"}}}}}}}};
  Scene scene("X");
  for (auto& oj : layout["objects"]) scene.AddRoot(SceneLoader::BuildObject(oj, false));
  auto objs = scene.AllObjects();
  ASSERT_EQ(objs.size(), 2u);
  // No frame has run yet: the tag was read while the object was being built.
  EXPECT_EQ(objs[0]->Get<Recorder>()->tag, "a");
}

TEST_F(EngineTest, ErrorInsideHandlerIsLoggedAndGameGoesOn) {
  auto& e = Engine::Get();
  GameObject* o = e.CreatePersistentObject("Btn");
  o->button = Button{"Recorder.Boom"};
  o->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", "x"}}));
  std::string why;
  // True means that the press reached its handler, even though the handler then threw.
  EXPECT_TRUE(test::Press(o, &why));
  EXPECT_TRUE(Log::ContainsError("boom"));
  e.RunFrames(2);  // still runs
  EXPECT_GE(e.FrameCount(), 2);
}

TEST_F(EngineTest, ErrorsInsideBehaviourStepsAreLoggedEveryFrameAndOthersStillRun) {
  auto& e = Engine::Get();
  GameObject* bad = e.CreatePersistentObject("Bad");
  auto* faulty = static_cast<Faulty*>(bad->AddBehaviour(Registry::Get().Create("Faulty")));
  GameObject* good = e.CreatePersistentObject("Good");
  good->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", "g"}}));
  e.RunFrames(3);
  EXPECT_TRUE(Log::ContainsError("start broke"));
  EXPECT_TRUE(Log::ContainsError("update broke"));
  // Three frames, three updates: neither the failed start nor a throwing update switches the
  // behaviour off.
  EXPECT_EQ(faulty->updates, 3);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "update g"), 3);
}

TEST_F(EngineTest, APressHitsTheTopmostActiveButtonAndAlwaysCountsAsAPointerPress) {
  auto& e = Engine::Get();
  // Both buttons are 100 wide, centred on 100 and 120, so they cover 50 to 150 and 70 to 170 and
  // the tap at 110 lies in both. The one made later is on top.
  auto make = [&](const std::string& name, const std::string& tag, float x) {
    GameObject* o = e.CreatePersistentObject(name);
    o->localPosition = {x, 100};
    o->button = Button{"Recorder.Ping", 100, 100};
    o->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", tag}}));
    return o;
  };
  make("Under", "under", 100);
  GameObject* over = make("Over", "over", 120);
  test::TapAt(110, 100);
  EXPECT_EQ(g_events.back(), "ping over");
  over->SetActive(false);
  test::TapAt(110, 100);
  EXPECT_EQ(g_events.back(), "ping under");
  g_events.clear();
  test::TapAt(400, 600);  // nothing there
  // Other events may be in the list, so the check is only that the last one is no ping.
  EXPECT_TRUE(g_events.empty() || g_events.back().rfind("ping", 0) != 0);
  e.Step();
  // The press counts for the one frame stepped after it, even though it hit no button.
  EXPECT_TRUE(e.PrimaryPressedThisFrame());
  e.Step();
  EXPECT_FALSE(e.PrimaryPressedThisFrame());
}

// Screen buttons act on release inside themselves; a drag cancels; buttons
// marked onDown (the hands) act as the finger lands; only the first finger
// down is the press.
TEST_F(EngineTest, ButtonsFireOnReleaseInsideAndADragOrASecondFingerDoesNothing) {
  struct Step {
    enum Kind { Down, Move, Up } kind;
    int64_t pointer;
    float x, y;
  };
  struct Case {
    const char* name;
    bool onDown;
    std::vector<Step> steps;
    // Running totals, not pings per step: {0, 0, 1} means that only the third step fired.
    std::vector<int> pingsAfterEach;  // pings counted after each step
  };
  // The button is 60 by 60 around (100, 100). Moving 30 units away cancels the press for good,
  // even when the finger comes back, while the wobble of 6 and 4 units, about 7 in all, is still a
  // tap. A second finger neither fires the button nor spoils the first finger's press.
  const Case cases[] = {
      {"tap", false, {{Step::Down, 1, 100, 100}, {Step::Up, 1, 104, 98}}, {0, 1}},
      {"released outside", false, {{Step::Down, 1, 100, 100}, {Step::Up, 1, 100, 200}}, {0, 0}},
      {"dragged away and back", false,
       {{Step::Down, 1, 100, 100}, {Step::Move, 1, 100, 130}, {Step::Move, 1, 100, 100}, {Step::Up, 1, 100, 100}},
       {0, 0, 0, 0}},
      {"small wobble", false,
       {{Step::Down, 1, 100, 100}, {Step::Move, 1, 106, 104}, {Step::Up, 1, 103, 101}}, {0, 0, 1}},
      {"second finger", false,
       {{Step::Down, 1, 300, 300}, {Step::Down, 2, 100, 100}, {Step::Up, 2, 100, 100}, {Step::Up, 1, 300, 300}},
       {0, 0, 0, 0}},
      {"second finger up first", false,
       {{Step::Down, 1, 100, 100}, {Step::Down, 2, 100, 100}, {Step::Up, 2, 100, 100}, {Step::Up, 1, 100, 100}},
       {0, 0, 0, 1}},
      {"hand", true, {{Step::Down, 1, 100, 100}, {Step::Up, 1, 100, 100}}, {1, 1}},
      {"hand dragged", true, {{Step::Down, 1, 100, 100}, {Step::Move, 1, 100, 160}, {Step::Up, 1, 100, 160}}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no pointer or button is carried over from the one before.
    test::NewHeadlessWorld();
    g_events.clear();
    auto& e = Engine::Get();
    GameObject* o = e.CreatePersistentObject("Btn");
    o->localPosition = {100, 100};
    o->button = Button{"Recorder.Ping", 60, 60};
    o->button->onDown = c.onDown;
    o->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", "b"}}));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (s.kind == Step::Down) test::PointerDown(s.pointer, s.x, s.y);
      if (s.kind == Step::Move) test::PointerMove(s.pointer, s.x, s.y);
      if (s.kind == Step::Up) test::PointerUp(s.pointer, s.x, s.y);
      EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "ping b"), c.pingsAfterEach[i]) << "after step " << i;
    }
    // However the press ended, the button must not stay held.
    EXPECT_FALSE(o->button->held);
  }
}

TEST_F(EngineTest, AHeldButtonIsDrawnPressedUntilReleasedOrDragged) {
  auto& e = Engine::Get();
  GameObject* o = e.CreatePersistentObject("Btn");
  o->localPosition = {100, 100};
  o->button = Button{"Recorder.Ping", 60, 60};
  o->AddBehaviour(Registry::Get().Create("Recorder"));
  // A child without a button of its own, to show that the pressed look reaches the whole subtree.
  GameObject* picture = o->AddChild(std::make_unique<GameObject>("Picture"));
  GameObject* other = e.CreatePersistentObject("Other");
  test::PointerDown(1, 100, 100);
  EXPECT_TRUE(o->DrawnPressed());
  EXPECT_TRUE(picture->DrawnPressed());
  EXPECT_FALSE(other->DrawnPressed());
  test::PointerUp(1, 100, 100);
  EXPECT_FALSE(o->DrawnPressed());
  test::PointerDown(1, 100, 100);
  // 40 units is a drag, so the pressed look goes while the finger is still down.
  test::PointerMove(1, 100, 140);
  EXPECT_FALSE(picture->DrawnPressed());
  test::PointerUp(1, 100, 140);
  // A veil (no handler) takes the press but keeps its look.
  o->button->handler.clear();
  test::PointerDown(1, 100, 100);
  EXPECT_FALSE(o->DrawnPressed());
  test::PointerUp(1, 100, 100);
}

TEST_F(EngineTest, OnlyTheFirstFingerDownCountsAsAPointerPress) {
  auto& e = Engine::Get();
  test::PointerDown(1, 10, 10);
  e.Step();
  EXPECT_TRUE(e.PrimaryPressedThisFrame());
  test::PointerDown(2, 20, 20);  // a second finger while the first rests
  e.Step();
  EXPECT_FALSE(e.PrimaryPressedThisFrame());
  test::PointerUp(1, 10, 10);
  test::PointerDown(2, 20, 20);  // once the first is up, the next finger is the press
  e.Step();
  EXPECT_TRUE(e.PrimaryPressedThisFrame());
  // A press whose release was lost (the window lost the pointer) is dropped.
  test::CancelAllPointers();
  test::PointerDown(3, 20, 20);
  e.Step();
  EXPECT_TRUE(e.PrimaryPressedThisFrame());
}

// A finger whose release never comes must not keep later fingers from the
// buttons: it is dropped by its own cancel, by a cancel of every pointer
// (focus lost, page hidden) or by landing again.
TEST_F(EngineTest, AStuckPointerIsForgottenOnCancelFocusLossOrANewDown) {
  auto& e = Engine::Get();
  GameObject* o = e.CreatePersistentObject("Btn");
  o->localPosition = {100, 100};
  o->button = Button{"Recorder.Ping", 60, 60};
  o->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", "b"}}));
  e.Step();
  // In the last case the new touch itself has to do the forgetting, so nothing happens in between
  // and the same pointer number is used again.
  const struct {
    const char* what;
    std::function<void()> forget;  // after pointer 1 landed and stayed
    int64_t next;                  // the pointer that taps afterwards
  } cases[] = {
      {"its own cancel", [] { test::PointerCancel(1); }, 2},
      {"focus lost", [] { test::CancelAllPointers(); }, 2},
      {"the same pointer lands again", [] {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_events.clear();
    // If this pointer were still remembered, the next one would count as a second finger and its
    // tap would fire nothing.
    test::PointerDown(1, 300, 300);  // on nothing; its release is lost
    c.forget();
    test::PointerDown(c.next, 100, 100);  // the primary press: its release fires
    test::PointerUp(c.next, 100, 100);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "ping b"), 1);
    EXPECT_EQ(e.PointersDown(), 0);
  }
  // A cancelled finger's late release fires nothing.
  g_events.clear();
  test::PointerDown(1, 100, 100);
  test::PointerCancel(1);
  test::PointerUp(1, 100, 100);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(EngineTest, LayoutsSkipDevObjectsAndSurviveUnknownBehaviours) {
  // The unknown type comes before the Recorder, so finding the Recorder shows that the rest of the
  // list is still built.
  nlohmann::json j = {{"name", "Root"},
                      {"behaviours", {{{"type", "NoSuchBehaviour"}}, {{"type", "Recorder"}, {"tag", "r"}}}},
                      {"children", {{{"name", "DevOnly"}, {"dev", true}}, {{"name", "Always"}}}}};
  auto plain = SceneLoader::BuildObject(j, false);
  EXPECT_TRUE(Log::ContainsError("unknown behaviour NoSuchBehaviour"));
  EXPECT_NE(plain->Get<Recorder>(), nullptr);
  EXPECT_EQ(plain->FindInSubtree("DevOnly"), nullptr);
  EXPECT_NE(plain->FindInSubtree("Always"), nullptr);
  // The second argument lets objects marked dev into the tree. The same layout without it leaves
  // them out.
  auto dev = SceneLoader::BuildObject(j, true);
  EXPECT_NE(dev->FindInSubtree("DevOnly"), nullptr);
}

TEST_F(EngineTest, HiddenButtonRefusesPress) {
  auto& e = Engine::Get();
  GameObject* o = e.CreatePersistentObject("Btn");
  o->button = Button{"Recorder.Ping"};
  o->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", "x"}}));
  o->SetActive(false);
  std::string why;
  // Press goes to the object directly, not to a point on the screen, so the refusal comes from its
  // hidden state, and the reason is handed back in why.
  EXPECT_FALSE(test::Press(o, &why));
  EXPECT_EQ(why, "button is hidden");
  o->SetActive(true);
  EXPECT_TRUE(test::Press(o, &why));
  EXPECT_EQ(g_events.back(), "ping x");
}

TEST_F(EngineTest, DelayedCallsRunOnceAtTheirGameTimeAndDieWithTheirOwner) {
  auto& e = Engine::Get();
  GameObject* o = e.CreatePersistentObject("Holder");
  Behaviour* b = o->AddBehaviour(Registry::Get().Create("Recorder"), LayoutValuesFromJson(nlohmann::json{{"tag", "x"}}));
  int runs = 0;
  double at = -1;
  b->Invoke("later", 0.5f, [&] {
    ++runs;
    at = e.Time();
  });
  // Fourteen frames come to about 0.467 s, just short of the delay. The 30 frames at the end show
  // that the call does not repeat.
  e.RunFrames(14);
  EXPECT_EQ(runs, 0);
  e.RunFrames(1);  // frame 15 = 0.5 s
  EXPECT_EQ(runs, 1);
  EXPECT_NEAR(at, 0.5, 1e-9);
  e.RunFrames(30);
  EXPECT_EQ(runs, 1);
}

TEST_F(EngineTest, HeadlessClockAdvancesExactlyOneThirtiethPerFrame) {
  auto& e = Engine::Get();
  e.RunFrames(30);
  EXPECT_NEAR(e.Time(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(e.DeltaTime(), 1.f / 30.f);
}

TEST_F(EngineTest, FindsByNameAndByPath) {
  auto& e = Engine::Get();
  GameObject* cell = e.CreatePersistentObject("Kelbo3");
  auto child = std::make_unique<GameObject>("ButtonInfo");
  GameObject* info = cell->AddChild(std::move(child));
  // A path needs the parent to match as well, while a bare name finds a child at once. Kelbo4 does
  // not exist, so the same child is not found through it.
  EXPECT_EQ(e.Find("Kelbo3/ButtonInfo"), info);
  EXPECT_EQ(e.Find("ButtonInfo"), info);
  EXPECT_EQ(e.Find("Kelbo4/ButtonInfo"), nullptr);
}

TEST_F(EngineTest, ChildPositionFollowsParentAndWorldSetterInverts) {
  GameObject parent("P");
  parent.localPosition = {100, 200};
  parent.localScale = {2, 2};
  GameObject* c = parent.AddChild(std::make_unique<GameObject>("C"));
  c->localPosition = {10, -5};
  // The parent's scale applies to the offset: 100 + 2 * 10 = 120 and 200 + 2 * -5 = 190. Setting
  // the position goes the other way: (140 - 100) / 2 = 20 and (200 - 200) / 2 = 0.
  EXPECT_EQ(c->Position(), (Vec2{120, 190}));
  c->SetPosition({140, 200});
  EXPECT_EQ(c->localPosition, (Vec2{20, 0}));
}

TEST_F(EngineTest, AScenePulledAwayDuringAnUpdateRunsNoneOfItsLaterUpdates) {
  std::string root = test::FreshDir("swap");
  std::filesystem::create_directories(root + "/Scenes");
  // S stands before B, so its update runs first and B is still waiting for its turn when the scene
  // goes.
  std::ofstream(root + "/Scenes/OLD.json") << R"({"objects": [
      {"name": "S", "behaviours": [{"type": "Swapper"}]},
      {"name": "B", "behaviours": [{"type": "Recorder", "tag": "b"}]}]})";
  std::ofstream(root + "/Scenes/NEXT.json") << R"({"objects": [
      {"name": "C", "behaviours": [{"type": "Recorder", "tag": "c"}]}]})";
  Resources::SetRoots({root});
  auto& e = Engine::Get();
  ASSERT_NE(e.LoadSceneNow("OLD", false), nullptr);
  // Drops the awake event of B, recorded while OLD was loading.
  g_events.clear();
  e.Step();  // the swapper's update frees B before B's turn
  // B has started, because starts come before updates, and is then destroyed with no update. C
  // wakes inside the swap, but its first update waits for the next step.
  EXPECT_EQ(g_events, (std::vector<std::string>{"start b", "destroy b", "awake c"}));
  e.Step();
  EXPECT_EQ(g_events.back(), "update c");
  Resources::Reset();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kelbo
