// The recycling scroll list on small layouts of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/LoopScrollRect.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "support/World.h"
#include "support/InputProbe.h"

namespace kelbo {
namespace {

// Every fill, in order: (cell object, index).
std::vector<std::pair<const GameObject*, int>> g_fills;

int g_cellPresses = 0;

struct RecordingCell : Behaviour, ScrollCellCallback {
  void OnPress() { ++g_cellPresses; }
  void ScrollCellIndex(int index) override {
    g_fills.emplace_back(gameObject(), index);
    gameObject()->SetName("Cell" + std::to_string(index));
    gameObject()->FindInSubtree("Caption")->SetText(std::to_string(index));
  }
};
KELBO_BEHAVIOUR(RecordingCell);
KELBO_HANDLER(RecordingCell, OnPress);

// 20 cells, two per row, 100 high with no gaps, in a view 250 high whose top
// is at y 600: rows 0..2 meet the view at first.
const char* kListScene = R"({"objects": [
  {"name": "List", "x": 240, "y": 600,
   "behaviours": [{"type": "LoopScrollRect", "totalCount": 20, "template": "Tpl", "cellWidth": 200,
                   "cellHeight": 100, "columns": 2, "viewHeight": 250, "padding": 0}],
   "children": [
     {"name": "Tpl", "sprite": {"w": 200, "h": 100}, "button": {"handler": "RecordingCell.OnPress"},
      "behaviours": [{"type": "RecordingCell"}],
      "children": [{"name": "Caption", "label": {"text": ""}}]}
   ]}
]})";

const char* kVeilScene = R"({"objects": [
  {"name": "Veil", "x": 240, "y": 360, "sprite": {"w": 480, "h": 720}, "button": {}}
]})";

const char* kNoTemplateScene = R"({"objects": [
  {"name": "List", "x": 240, "y": 600,
   "behaviours": [{"type": "LoopScrollRect", "totalCount": 5, "template": "Missing", "cellHeight": 100}]}
]})";

class LoopScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewHeadlessWorld();
    g_fills.clear();
    g_cellPresses = 0;
    dir = test::FreshDir("scroll");
    Write("SCROLL_LIST", kListScene);
    Write("SCROLL_VEIL", kVeilScene);
    Write("SCROLL_NO_TEMPLATE", kNoTemplateScene);
    test::LookFirstIn(dir);
  }
  void TearDown() override {
    Resources::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Write(const std::string& name, const char* text) {
    std::filesystem::create_directories(dir + "/Scenes");
    std::ofstream(dir + "/Scenes/" + name + ".json") << text;
  }
  LoopScrollRect& Start() {
    Engine::Get().LoadScene("SCROLL_LIST");
    Engine::Get().RunFrames(1);
    return *Engine::Get().Find("List")->Get<LoopScrollRect>();
  }
  static std::vector<int> FilledIndexes() {
    std::vector<int> out;
    for (auto& f : g_fills) out.push_back(f.second);
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
  }
  // Each shown cell is active, named after its index and placed in its row.
  static void ExpectCellsInPlace(LoopScrollRect& list) {
    auto idx = list.ShownIndexes();
    auto cells = list.ShownCells();
    ASSERT_EQ(idx.size(), cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
      int i = idx[k];
      EXPECT_TRUE(cells[k]->ActiveInHierarchy()) << i;
      EXPECT_EQ(cells[k]->name(), "Cell" + std::to_string(i));
      EXPECT_EQ(cells[k]->FindInSubtree("Caption")->Text(), std::to_string(i));
      EXPECT_FLOAT_EQ(cells[k]->localPosition.x, i % 2 == 0 ? -100.f : 100.f) << i;
      EXPECT_FLOAT_EQ(cells[k]->localPosition.y, list.ScrollOffset() - (100.f * (i / 2) + 50.f)) << i;
    }
  }
  std::string dir;
};

TEST_F(LoopScrollRectTest, StartFillsOnlyTheRowsThatMeetTheView) {
  LoopScrollRect& list = Start();
  EXPECT_EQ(FilledIndexes(), Range(0, 6));
  EXPECT_EQ(list.ShownIndexes(), Range(0, 6));
  EXPECT_EQ(list.BuiltCellCount(), 6);
  EXPECT_FALSE(list.Template()->activeSelf());
  EXPECT_EQ(Engine::Get().Find("Cell6"), nullptr);
  ExpectCellsInPlace(list);
  // The template's own behaviour never started, and no cell was filled twice.
  EXPECT_FALSE(list.Template()->Get<RecordingCell>()->started());
  std::set<const GameObject*> objs;
  for (auto& f : g_fills) objs.insert(f.first);
  EXPECT_EQ(objs.size(), 6u);
}

TEST_F(LoopScrollRectTest, ScrollingReusesCellsAndFillsOnlyTheRowsThatComeIn) {
  LoopScrollRect& list = Start();
  std::set<const GameObject*> built;
  for (auto& f : g_fills) built.insert(f.first);
  // Inside a row, exactly at a row's edge, four rows at once, both ends.
  struct Step {
    float to, offset;
    std::vector<int> fills, shown;
  };
  const std::vector<Step> walk = {
      {40, 40, {}, Range(0, 6)},
      {100, 100, {6, 7}, Range(2, 8)},     // row 0 ends where the view begins: gone
      {175, 175, {8, 9}, Range(2, 10)},    // rows 1..4 meet 175..425
      {0, 0, {0, 1}, Range(0, 6)},         // back up: row 0 again, rows 3 and 4 freed
      {2000, 750, Range(14, 20), Range(14, 20)},  // clamped to the end
      {-50, 0, Range(0, 6), Range(0, 6)},  // clamped to the top
  };
  for (const auto& s : walk) {
    SCOPED_TRACE(s.to);
    g_fills.clear();
    list.ScrollTo(s.to);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), s.offset);
    EXPECT_EQ(FilledIndexes(), s.fills);
    EXPECT_EQ(list.ShownIndexes(), s.shown);
    ExpectCellsInPlace(list);
    for (auto& f : g_fills) built.insert(f.first);
    EXPECT_LE(list.BuiltCellCount(), list.CellCapacity());
  }
  EXPECT_EQ(static_cast<int>(built.size()), list.BuiltCellCount());
  EXPECT_EQ(list.BuiltCellCount(), 8);  // four rows at most ever met the view
  EXPECT_FLOAT_EQ(list.MaxOffset(), 750);
  // Cells no row needs are hidden, not destroyed.
  int hidden = 0;
  for (auto& c : Engine::Get().Find("List")->children()) hidden += c.get() != list.Template() && !c->activeSelf();
  EXPECT_EQ(hidden, 2);
}

TEST_F(LoopScrollRectTest, ScrollToIndexBringsThatRowToTheTop) {
  LoopScrollRect& list = Start();
  list.ScrollToIndex(9);  // row 4
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 400);
  EXPECT_EQ(list.ShownIndexes(), Range(8, 14));
  list.ScrollToIndex(99);
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 750);
}

TEST_F(LoopScrollRectTest, WheelAndDragScrollOnlyOverTheViewAndNotUnderAnOverlay) {
  LoopScrollRect& list = Start();
  Engine& e = Engine::Get();
  const struct {
    const char* what;
    float x, y, dy;
    float offset;
  } cases[] = {
      {"over the view", 240, 500, 120, 120},
      {"content back down", 300, 400, -20, 100},
      {"left of the view", 20, 500, 50, 100},
      {"above the view", 240, 640, 50, 100},
      {"below the view", 240, 300, 50, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Wheel(c.x, c.y, c.dy);
    e.Step();
    EXPECT_FLOAT_EQ(list.ScrollOffset(), c.offset);
  }
  e.Step();  // the amount counts for one frame only
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 100);
  ExpectCellsInPlace(list);

  e.LoadSceneAdditive("SCROLL_VEIL");
  e.Step();
  test::Wheel(240, 500, 80);
  e.Step();
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 100);
  e.UnloadScene("SCROLL_VEIL");
  e.Step();
  test::Wheel(240, 500, 80);
  e.Step();
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 180);
}

TEST_F(LoopScrollRectTest, OnlyThePrimaryFingerDrags) {
  LoopScrollRect& list = Start();
  Engine& e = Engine::Get();
  using K = InputEvent::Kind;
  InputEvent rest = InputEvent::Pointer(K::Move, 2, {240, 540}, 40.f);
  InputEvent drag = InputEvent::Pointer(K::Move, 1, {240, 520}, 20.f);
  rest.primaryOnly = drag.primaryOnly = true;
  for (const InputEvent& ev : {InputEvent::Pointer(K::Down, 1, {240, 500}), InputEvent::Pointer(K::Down, 2, {240, 500}), rest, drag})
    e.QueueInput(ev);
  e.Step();
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 20);
}

TEST_F(LoopScrollRectTest, CountSetBeforeStartIsAppliedAtStartAndAfterwardsRefills) {
  Engine& e = Engine::Get();
  e.LoadScene("SCROLL_LIST");
  e.Step();  // loaded and started with the layout's count
  LoopScrollRect& list = *e.Find("List")->Get<LoopScrollRect>();
  list.ScrollTo(600);

  g_fills.clear();
  list.SetTotalCount(7);  // four rows: the offset can go no further than 150
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 150);
  EXPECT_EQ(list.ShownIndexes(), Range(2, 7));
  EXPECT_EQ(FilledIndexes(), Range(2, 7));
  ExpectCellsInPlace(list);

  list.SetTotalCount(0);
  EXPECT_TRUE(list.ShownCells().empty());
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 0);
  for (auto& c : e.Find("List")->children()) EXPECT_FALSE(c->activeSelf());

  // Before the list has started, the count only waits for the start.
  g_fills.clear();
  Scene* fresh = e.LoadSceneNow("SCROLL_LIST", false);
  ASSERT_NE(fresh, nullptr);
  auto* waiting = fresh->Find("List")->Get<LoopScrollRect>();
  waiting->SetTotalCount(3);
  EXPECT_TRUE(g_fills.empty());
  e.Step();
  EXPECT_EQ(FilledIndexes(), Range(0, 3));
}

TEST_F(LoopScrollRectTest, MissingTemplateIsAnErrorAndBuildsNothing) {
  Engine::Get().LoadScene("SCROLL_NO_TEMPLATE");
  Engine::Get().RunFrames(2);
  auto& list = *Engine::Get().Find("List")->Get<LoopScrollRect>();
  EXPECT_TRUE(Log::ContainsError("no cell template \"Missing\""));
  EXPECT_EQ(list.BuiltCellCount(), 0);
  list.ScrollTo(100);
  list.SetTotalCount(9);
  EXPECT_EQ(list.BuiltCellCount(), 0);
}

}  // namespace
}  // namespace kelbo

namespace kelbo {
namespace {

// A finger dragging the content up by `step` units a frame for `frames` frames.
void Drag(Engine& e, float x, float y, float step, int frames) {
  e.QueueInput({InputEvent::Kind::Down, 1, {x, y}});
  for (int i = 0; i < frames; ++i) {
    y += step;
    e.QueueInput({InputEvent::Kind::Move, 1, {x, y}, step, true});
    e.Step();
  }
}

TEST_F(LoopScrollRectTest, AFlingCoastsSlowerAndSlowerAndStopsAtTheEndWithoutGoingPast) {
  LoopScrollRect& list = Start();
  Engine& e = Engine::Get();
  Drag(e, 240, 400, 10, 4);
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 40);
  e.QueueInput({InputEvent::Kind::Up, 1, {240, 440}});
  std::vector<float> steps;
  float last = list.ScrollOffset();
  for (int i = 0; i < 90; ++i) {
    e.Step();
    steps.push_back(list.ScrollOffset() - last);
    last = list.ScrollOffset();
  }
  ASSERT_GT(steps.front(), 0.f) << "the list went on after the finger let go";
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]) << "frame " << i;
  EXPECT_EQ(steps.back(), 0.f) << "a fling stops by itself";
  EXPECT_EQ(list.FlingVelocity(), 0.f);
  EXPECT_GT(list.ScrollOffset(), 60.f);
  ExpectCellsInPlace(list);

  // Hard towards the end: it stops exactly where the content ends.
  Drag(e, 240, 300, 60, 3);
  e.QueueInput({InputEvent::Kind::Up, 1, {240, 480}});
  for (int i = 0; i < 90; ++i) {
    e.Step();
    ASSERT_LE(list.ScrollOffset(), list.MaxOffset());
  }
  EXPECT_FLOAT_EQ(list.ScrollOffset(), list.MaxOffset());
  EXPECT_EQ(list.FlingVelocity(), 0.f);
}

TEST_F(LoopScrollRectTest, OnlyADragThatLetsGoWhileMovingFlings) {
  LoopScrollRect& list = Start();
  Engine& e = Engine::Get();
  // A wheel turn moves by its own amount and no further.
  e.QueueInput({InputEvent::Kind::Scroll, 0, {240, 500}, 50});
  e.RunFrames(10);
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 50);
  // A finger that rests before letting go leaves the list where it is.
  Drag(e, 240, 400, 10, 3);
  e.RunFrames(10);
  e.QueueInput({InputEvent::Kind::Up, 1, {240, 430}});
  const float held = list.ScrollOffset();
  e.RunFrames(10);
  EXPECT_NEAR(list.ScrollOffset(), held, 0.5f);
}

TEST_F(LoopScrollRectTest, ATapOnACoastingListStopsItAndPressesNoCard) {
  LoopScrollRect& list = Start();
  Engine& e = Engine::Get();
  Drag(e, 240, 400, 20, 3);
  e.QueueInput({InputEvent::Kind::Up, 1, {240, 460}});
  e.RunFrames(2);
  ASSERT_NE(list.FlingVelocity(), 0.f);
  e.QueueInput({InputEvent::Kind::Down, 2, {140, 450}});
  e.QueueInput({InputEvent::Kind::Up, 2, {140, 450}});
  e.Step();
  const float stopped = list.ScrollOffset();
  e.RunFrames(5);
  EXPECT_FLOAT_EQ(list.ScrollOffset(), stopped);
  EXPECT_EQ(g_cellPresses, 0);
  // The list at rest: the next tap is a press.
  e.QueueInput({InputEvent::Kind::Down, 3, {140, 450}});
  e.QueueInput({InputEvent::Kind::Up, 3, {140, 450}});
  e.Step();
  EXPECT_EQ(g_cellPresses, 1);
}

TEST_F(LoopScrollRectTest, APartOfACellOutsideTheViewCannotBePressed) {
  LoopScrollRect& list = Start();
  Engine& e = Engine::Get();
  // Row 2 spans y 400..300; the view ends at 350.
  GameObject* inside = e.ButtonAt(140, 380);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->name(), "Cell4");
  EXPECT_EQ(e.ButtonAt(140, 320), nullptr);
  list.ScrollTo(50);  // row 0 half above the view's top at 600
  EXPECT_EQ(e.ButtonAt(140, 620), nullptr);
  ASSERT_NE(e.ButtonAt(140, 580), nullptr);
  EXPECT_EQ(e.ButtonAt(140, 580)->name(), "Cell0");
}

}  // namespace
}  // namespace kelbo
