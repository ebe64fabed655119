// Every layout the game ships finds all the objects its behaviours and
// buttons name, as soon as it is created.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/BtnLoadData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "support/World.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// Loads layouts into a headless engine and compares the references the scene could not resolve
// with the expected list. The first test does this for the shipped layouts and expects none. The
// other two write small layouts to a temporary folder, make it the only resource root, and use a
// helper behaviour each: NeedsThings declares its references while it is configured, LooksUpLate
// searches in Start. Both pin the same rule: the object's own scene and the persistent objects are
// searched, another loaded scene is not.
TEST(SceneReferencesTest, EverySceneOfTheGameResolvesEveryReferenceWhenItLoads) {
  std::vector<std::string> names;
  for (auto& f : fs::directory_iterator(fs::path(KELBO_SOURCE_DIR) / "assets" / "Scenes"))
    if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
  // Guards against a pass in which few or no layouts were found.
  ASSERT_GE(names.size(), 10u);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    // A new world for each layout, so that an object left by the previous one cannot satisfy a
    // reference.
    test::NewHeadlessWorld(test::FreshDir("refs"));
    // As the game runs: the first scene's persistent objects and a record.
    ASSERT_NE(Engine::Get().LoadSceneNow("LOGO", false), nullptr);
    BtnLoadData().loadData();
    Scene* s = Engine::Get().LoadSceneNow(name, name != "LOGO");
    ASSERT_NE(s, nullptr);
    // Comparing with an empty list, rather than testing for emptiness, prints the unresolved lines
    // when it fails.
    EXPECT_EQ(s->unresolved, std::vector<std::string>{});
  }
}

// A reference that is not there is reported once, in one format, with the
// scene; the behaviour is still created and the scene goes on.
struct NeedsThings : Behaviour {
  ObjectRef here, persistent, absent;
  // References are declared here because the engine fills them after configuring and before Awake.
  void Configure(const LayoutValues&) override {
    DeclareRef(here, "Panel/Label");
    DeclareRef(persistent, "Keeper");
    DeclareRef(absent, "Nowhere");
  }
  bool awoke = false;
  bool sawHere = false;
  int pings = 0;
  void Ping() { ++pings; }
  void Awake() override {
    awoke = true;
    // Recorded during Awake itself; looking at the reference after the load could not tell whether
    // it was filled in time.
    sawHere = static_cast<bool>(here);
  }
};
// Registration is what lets the layout's "type" and "handler" strings find this struct and Ping.
// Pong has no such entry, which the Typo button relies on.
KELBO_BEHAVIOUR(NeedsThings);
KELBO_HANDLER(NeedsThings, Ping);

TEST(SceneReferencesTest, DeclaredReferencesAreFilledBeforeAwakeAndMissingOnesReported) {
  std::string root = test::FreshDir("refs_layout");
  fs::create_directories(root + "/Scenes");
  std::ofstream(root + "/Scenes/ROOM.json") << R"({"objects":[
    {"name":"Holder","behaviours":[{"type":"NeedsThings"}]},
    {"name":"Panel","children":[{"name":"Label"}]},
    {"name":"Go","button":{"handler":"NeedsThings.Ping","target":"Holder"}},
    {"name":"Lost","button":{"handler":"NeedsThings.Ping","target":"Nobody"}},
    {"name":"Bare","button":{"handler":"NeedsThings.Ping"}},
    {"name":"Typo","button":{"handler":"NeedsThings.Pong"}}]})";
  std::ofstream(root + "/Scenes/OTHER.json") << R"({"objects":[{"name":"Nowhere"}]})";
  test::NewHeadlessWorld();
  Resources::SetRoots({root});
  Engine& e = Engine::Get();
  e.CreatePersistentObject("Keeper");
  ASSERT_NE(e.LoadSceneNow("OTHER", false), nullptr);  // not searched from another scene
  Scene* s = e.LoadSceneNow("ROOM", true);
  ASSERT_NE(s, nullptr);
  auto* b = e.Find("Holder")->Get<NeedsThings>();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->awoke);
  EXPECT_TRUE(b->sawHere) << "filled before Awake";
  EXPECT_EQ(b->here.get(), e.Find("Panel/Label"));
  EXPECT_EQ(b->persistent.get(), e.Find("Keeper"));
  EXPECT_FALSE(b->absent);
  EXPECT_EQ(s->unresolved, (std::vector<std::string>{"ROOM: NeedsThings on Holder needs \"Nowhere\"",
                                                      "ROOM: button on Lost needs \"Nobody\"",
                                                      "ROOM: button on Bare needs a NeedsThings on \"Bare\"",
                                                      "ROOM: button on Typo needs the handler NeedsThings.Pong"}));
  for (auto& line : s->unresolved) EXPECT_TRUE(Log::ContainsError(line)) << line;
  // The press goes to the target's behaviour, found when the scene was made.
  e.Find("Holder")->SetName("Renamed");
  EXPECT_TRUE(test::Press(e.Find("Go")));
  EXPECT_EQ(b->pings, 1);
  // A declared reference gives its object, or ends the step naming its path.
  EXPECT_EQ(&*b->here, e.Find("Panel/Label"));
  try {
    (void)*b->absent;
    ADD_FAILURE() << "a missing reference must throw";
  } catch (const std::runtime_error& err) {
    EXPECT_NE(std::string(err.what()).find("\"Nowhere\""), std::string::npos) << err.what();
  }
  Resources::Reset();
  std::error_code ec;
  fs::remove_all(root, ec);
}

// A look-up at run time follows the same rule and reports in the same words;
// the step that needed it ends, the game goes on.
struct LooksUpLate : Behaviour {
  std::string want;
  bool wantBehaviour = false;
  void Configure(const LayoutValues& v) override {
    v.Read("want", want);
    v.Read("wantBehaviour", wantBehaviour);
  }
  // Require returns a reference, so a failed look-up has no null to hand back; it leaves Start
  // before the assignment and got stays null.
  GameObject* got = nullptr;
  void Start() override {
    // Going back to the owning object lets both branches be compared with what Find returns.
    if (wantBehaviour) got = Require<LooksUpLate>(want).gameObject();
    else got = &Require(want);
  }
};
KELBO_BEHAVIOUR(LooksUpLate);

TEST(SceneReferencesTest, RequireFindsByTheSameRuleAndReportsInTheSameWords) {
  std::string root = test::FreshDir("refs_require");
  fs::create_directories(root + "/Scenes");
  std::ofstream(root + "/Scenes/ROOM.json") << R"({"objects":[
    {"name":"A","behaviours":[{"type":"LooksUpLate","want":"Keeper"}]},
    {"name":"B","behaviours":[{"type":"LooksUpLate","want":"Far"}]},
    {"name":"C","behaviours":[{"type":"LooksUpLate","want":"A","wantBehaviour":true}]},
    {"name":"D","behaviours":[{"type":"LooksUpLate","want":"Plain","wantBehaviour":true}]},
    {"name":"Plain"}]})";
  std::ofstream(root + "/Scenes/BELOW.json") << R"({"objects":[{"name":"Far"}]})";
  test::NewHeadlessWorld();
  Resources::SetRoots({root});
  Engine& e = Engine::Get();
  e.CreatePersistentObject("Keeper");
  ASSERT_NE(e.LoadSceneNow("BELOW", false), nullptr);
  ASSERT_NE(e.LoadSceneNow("ROOM", true), nullptr);
  // Start runs in a frame, not in the load; before this step got is null for all four.
  e.Step();
  auto got = [&](const char* name) { return e.Find(name)->Get<LooksUpLate>()->got; };
  EXPECT_EQ(got("A"), e.Find("Keeper")) << "the persistent scene after the own one";
  EXPECT_EQ(got("B"), nullptr) << "never the screen below";
  EXPECT_TRUE(Log::ContainsError("LooksUpLate.Start: ROOM: LooksUpLate on B needs \"Far\""));
  EXPECT_EQ(got("C"), e.Find("A"));
  EXPECT_EQ(got("D"), nullptr);
  // Plain exists but carries no LooksUpLate, so the message asks for the behaviour, not for the
  // object.
  EXPECT_TRUE(Log::ContainsError("ROOM: LooksUpLate on D needs a LooksUpLate on \"Plain\""));
  Resources::Reset();
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace kelbo
