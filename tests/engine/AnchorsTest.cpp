// Layout anchors: objects follow the edges of what the screen shows, from the
// design shape (where nothing moves) to tall and wide phones, and with a notch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/LoopScrollRect.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "support/World.h"

namespace kelbo {
namespace {

// The list's template carries this to receive cell indexes. It does nothing with them, since these
// tests look only at positions and sizes.
struct AnchorCell : Behaviour, ScrollCellCallback {
  void ScrollCellIndex(int) override {}
};
// Registered so that the layout below can name it as a type.
KELBO_BEHAVIOUR(AnchorCell);

// A top bar, a bottom button, a centred panel, a child of an anchored object,
// a veil, a list between a header and a footer, and a backdrop's bleed.
const char* kScene = R"({"objects": [
  {"name": "Camera", "behaviours": [{"type": "CanvasScalerMy", "_isAlwaysUpdate": true}]},
  {"name": "Bleed", "anchor": "bleed", "x": 240, "y": 360, "sprite": {"w": 1680, "h": 1120}},
  {"name": "TopBar", "anchor": "top", "x": 240, "y": 690, "sprite": {"w": 480, "h": 60},
   "children": [{"name": "TopLabel", "x": 10, "y": 0, "label": {"text": "a"}}]},
  {"name": "BottomButton", "anchor": "bottom", "x": 240, "y": 40, "sprite": {"w": 200, "h": 60}},
  {"name": "Panel", "anchor": "center", "x": 240, "y": 380, "sprite": {"w": 400, "h": 300}},
  {"name": "Veil", "anchor": "cover", "x": 240, "y": 360, "sprite": {"w": 480, "h": 720}},
  {"name": "List", "anchor": "stretch", "x": 240, "y": 600,
   "behaviours": [{"type": "LoopScrollRect", "totalCount": 40, "template": "Tpl", "cellWidth": 400,
                   "cellHeight": 100, "columns": 1, "viewHeight": 500, "padding": 0}],
   "children": [{"name": "Tpl", "sprite": {"w": 400, "h": 100}, "behaviours": [{"type": "AnchorCell"}]}]}
]})";

// Each test gets a new world and a folder of its own, searched first, that holds the scene.
// TearDown resets the resource roots before it deletes the folder, so no root is left pointing at
// a folder that is gone.
class AnchorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &test::NewHeadlessWorld();
    dir = test::FreshDir("anchors");
    std::filesystem::create_directories(dir + "/Scenes");
    std::ofstream(dir + "/Scenes/ANCHORS.json") << kScene;
    test::LookFirstIn(dir);
  }
  void TearDown() override {
    Resources::Reset();
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The name must be in the loaded scene: the result of Find is used without a null check.
  Vec2 At(const char* name) { return Engine::Get().Find(name)->Position(); }
  HeadlessBackend* backend = nullptr;
  std::string dir;
};

// Loads the same layout at five screen shapes and compares each object with its place in the
// design area of 480 by 720 units, shifted by the extra space on its side.
TEST_F(AnchorsTest, EachAnchorFollowsItsEdgeAtEveryScreenShape) {
  struct Case {
    const char* shape;
    int w, h;
    float extraY;  // stage units shown above the design area (and as many below)
    float extraX;
  };
  // The side that fits the design exactly sets the scale and the other one gets the extra. A 900
  // by 2100 screen shows 2100 / 900 * 480 = 1120 units of height, 400 more than 720, so 200 above
  // and 200 below. The 1536 by 2048 tablet shows 540 units of width, so 30 at each side.
  const Case cases[] = {
      {"2:3, the design shape", 1080, 1620, 0, 0},
      {"3:4 tablet", 1536, 2048, 0, (1536.f / 2048.f * 720.f - 480.f) / 2},  // wider: more at the sides only
      {"9:19.5 phone", 1170, 2532, (2532.f / 1170.f * 480.f - 720.f) / 2, 0},
      {"9:21 phone", 900, 2100, (2100.f / 900.f * 480.f - 720.f) / 2, 0},
      {"21:9 sideways", 2100, 900, 0, (2100.f / 900.f * 720.f - 480.f) / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    test::NewHeadlessWorld();
    // The fixture's backend pointer belongs to the world made in SetUp, so the new world's backend
    // is asked of the engine.
    static_cast<HeadlessBackend&>(Engine::Get().backend()).SetScreen(c.w, c.h);
    // The folder has to be put first again for each new world.
    test::LookFirstIn(dir);
    Engine& e = Engine::Get();
    e.LoadScene("ANCHORS");
    e.RunFrames(2);
    const StageRect v = e.VisibleRect();
    // Heights grow upwards from the bottom of the design area, so extra space raises the top above
    // 720 and takes the left edge below 0.
    EXPECT_NEAR(v.top, 720 + c.extraY, 0.01f);
    EXPECT_NEAR(v.left, -c.extraX, 0.01f);
    EXPECT_NEAR(At("TopBar").y, 690 + c.extraY, 0.01f);
    EXPECT_NEAR(At("TopLabel").y, 690 + c.extraY, 0.01f) << "a child moves with its parent";
    EXPECT_NEAR(At("BottomButton").y, 40 - c.extraY, 0.01f);
    EXPECT_EQ(At("Panel").y, 380.f);
    EXPECT_EQ(At("TopBar").x, 240.f) << "a sideways screen keeps the bars in the middle column";
    GameObject* veil = e.Find("Veil");
    EXPECT_NEAR(veil->sprite->width, v.Width(), 0.01f);
    EXPECT_NEAR(veil->sprite->height, v.Height(), 0.01f);
    auto& list = *e.Find("List")->Get<LoopScrollRect>();
    // The list moves up by the extra on one side but grows by the extra on both. At 900 by 2100 it
    // sits at 800 and its view is 900 high.
    EXPECT_NEAR(At("List").y, 600 + c.extraY, 0.01f);
    EXPECT_NEAR(list.ViewHeight(), 500 + 2 * c.extraY, 0.01f) << "a taller screen shows more cards";
    EXPECT_EQ(e.Find("List")->clip->top, list.ViewRect().top);
    EXPECT_EQ(Anchors::ShowsBeyondDesign(v), c.extraX > 0 || c.extraY > 0) << "the bleed is drawn only then";
  }
}

// One loaded scene goes from the design shape to a tall one, gets safe insets and returns, so
// positions must follow each change without a reload.
TEST_F(AnchorsTest, AChangeOfShapeMovesByTheDifferenceAndTheSafeAreaKeepsButtonsClear) {
  Engine& e = Engine::Get();
  e.LoadScene("ANCHORS");
  e.RunFrames(2);
  GameObject* bar = e.Find("TopBar");
  bar->localPosition.x = 100;  // a move of the game's own stays
  backend->SetScreen(1080, 2340);
  e.RunFrames(1);
  // 2340 / 1080 * 480 is 1040 units, 320 more than the design, so 160 at each end and the bar goes
  // from 690 to 850.
  const float extra = (2340.f / 1080.f * 480.f - 720.f) / 2;
  EXPECT_NEAR(bar->Position().y, 690 + extra, 0.01f);
  EXPECT_EQ(bar->Position().x, 100.f);
  // A notch of 90 px and a home indicator of 60 px (at 2.25 px a unit).
  e.SetSafeInsets(90, 0, 60, 0);
  e.RunFrames(1);
  // The insets are in pixels and move objects inwards in stage units: 90 / 2.25 = 40 takes the bar
  // from 850 down to 810, and 60 / 2.25 lifts the bottom button by about 26.67.
  EXPECT_NEAR(bar->Position().y, 690 + extra - 40, 0.01f);
  EXPECT_NEAR(At("BottomButton").y, 40 - extra + 60 / 2.25f, 0.01f);
  EXPECT_NEAR(e.Find("Veil")->sprite->height, e.VisibleRect().Height(), 0.01f) << "the veil fills behind the notch";
  backend->SetScreen(1080, 1620);
  e.SetSafeInsets(0, 0, 0, 0);
  e.RunFrames(1);
  // Compared exactly, not nearly: moving out and back must leave no rounding behind.
  EXPECT_EQ(bar->Position().y, 690.f) << "back on the design shape, exactly as laid out";
  EXPECT_EQ(At("BottomButton").y, 40.f);
  EXPECT_EQ(e.Find("Veil")->sprite->height, 720.f);
  EXPECT_EQ(e.Find("List")->Get<LoopScrollRect>()->ViewHeight(), 500.f);
}

TEST_F(AnchorsTest, AnUnknownAnchorIsALayoutErrorAndTheObjectStays) {
  // Written into the folder that SetUp already put first, so the scene loads by name with no
  // further setup.
  std::ofstream(dir + "/Scenes/BAD_ANCHOR.json")
      << R"({"objects": [{"name": "Odd", "anchor": "sideways", "x": 10, "y": 700}]})";
  Engine& e = Engine::Get();
  e.LoadScene("BAD_ANCHOR");
  e.RunFrames(1);
  ASSERT_NE(e.Find("Odd"), nullptr);
  EXPECT_FALSE(e.Find("Odd")->anchor.has_value());
  EXPECT_TRUE(Log::ContainsError("unknown anchor"));
}

}  // namespace
}  // namespace kelbo
