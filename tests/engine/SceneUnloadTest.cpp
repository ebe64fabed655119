// An overlay that is being unloaded is gone for everything at once, not only
// for some look-ups: presses, finding, updates and the image release pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "support/World.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// Writes two small layouts to a fresh folder, loads one as the screen and the other on top of it,
// then unloads the upper one and checks what the engine still reports. One test unloads between
// steps and asks at once, with no step in between; the other unloads from inside a step and reads
// which objects still updated. Updates are logged to this shared list in call order, so it is
// emptied before the steps that count.
std::vector<std::string> g_updates;

struct Counter : Behaviour {
  std::string tag;
  void Configure(const LayoutValues& v) override { v.Read("tag", tag); }
  void Update() override { g_updates.push_back(tag); }
};
KELBO_BEHAVIOUR(Counter);

// Hides the overlay from inside a frame, before the overlay's own updates.
struct OverlayCloser : Behaviour {
  // Static, so a test can set it without finding the instance. It outlives each test's world, and
  // Update clears it so that one request unloads once.
  static inline bool closeNow = false;
  void Update() override {
    if (closeNow) Engine::Get().UnloadScene("OVER");
    closeNow = false;
  }
};
KELBO_BEHAVIOUR(OverlayCloser);

class SceneUnloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewHeadlessWorld();
    g_updates.clear();
    root = test::FreshDir("unload");
    // Empty files are enough, because the checks compare image names and not pixels.
    for (const char* img : {"Images/base", "Images/over", "Images/spark"}) Write(std::string(img) + ".png", "");
    // Images/spark is named only by the particles, so finding it in use shows that particle
    // pictures count as well as sprites.
    Write("Scenes/BASE.json", R"({"objects":[
      {"name":"Back","sprite":{"image":"Images/base","w":10,"h":10},
       "particles":{"image":"Images/spark"},
       "behaviours":[{"type":"OverlayCloser"},{"type":"Counter","tag":"base"}]}]})");
    Write("Scenes/OVER.json", R"({"objects":[
      {"name":"Panel","sprite":{"image":"Images/over","w":100,"h":100},
       "button":{"w":100,"h":100},
       "behaviours":[{"type":"Counter","tag":"over"}]}]})");
    // The roots must point at the folder before the loads below, which look for the layouts there.
    Resources::SetRoots({root});
    Engine::Get().LoadScene("BASE");
    Engine::Get().LoadSceneAdditive("OVER");
    Engine::Get().Step();
  }
  void TearDown() override {
    Resources::Reset();
    // With an error code, a failed removal does not throw out of the clean-up.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Write(const std::string& rel, const std::string& text) { test::WriteUnder(root, rel, text); }
  std::string root;
};

TEST_F(SceneUnloadTest, AnUnloadingOverlayIsGoneForEveryLookUpAndFromTheImagesInUse) {
  Engine& e = Engine::Get();
  ASSERT_NE(e.Find("Panel"), nullptr);
  EXPECT_EQ(e.ImagesInUse(), (std::set<std::string>{"Images/base", "Images/over", "Images/spark"}));
  Scene* over = e.scenes().Overlay("OVER");
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(e.scenes().TopScene(), over);
  Scene* base = e.scenes().CurrentScreen();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->name(), "BASE");

  e.UnloadScene("OVER");
  EXPECT_EQ(e.scenes().Overlay("OVER"), nullptr);
  EXPECT_EQ(e.scenes().TopScene(), base);
  EXPECT_EQ(e.scenes().CurrentScreen(), base);
  // The old pointer is only compared here, not followed, since the unload may end the scene's
  // life.
  for (Scene* s : e.scenes().Live()) EXPECT_NE(s, over);
  EXPECT_FALSE(e.scenes().IsLoaded("OVER"));
  EXPECT_EQ(e.Find("Panel"), nullptr);
  EXPECT_EQ(e.Find("Panel", Match::Shown), nullptr);
  EXPECT_EQ(e.ButtonAt(0.f, 0.f), nullptr);
  for (auto* o : e.AllObjects()) EXPECT_NE(o->name(), "Panel");
  // The release right after hiding lets the overlay's picture go; the
  // particle picture of the screen below stays.
  EXPECT_EQ(e.ImagesInUse(), (std::set<std::string>{"Images/base", "Images/spark"}));
}

TEST_F(SceneUnloadTest, AnOverlayHiddenDuringAFrameRunsNoMoreUpdates) {
  g_updates.clear();
  OverlayCloser::closeNow = true;
  Engine::Get().Step();
  // If the overlay still had its turn in the closing step, the log would also hold "over".
  EXPECT_EQ(g_updates, (std::vector<std::string>{"base"}));
  Engine::Get().Step();
  EXPECT_EQ(g_updates, (std::vector<std::string>{"base", "base"}));
  EXPECT_EQ(Engine::Get().OverlayNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kelbo
