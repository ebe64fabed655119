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

// Stands in for a real list cell: it logs each fill and shows the index in its name and caption.
// The object it sits on needs a child called Caption, which is used without a null check.
struct RecordingCell : Behaviour, ScrollCellCallback {
  void ScrollCellIndex(int index) override {
    g_fills.emplace_back(gameObject(), index);
    // A reused cell is renamed on each refill, so a name always tells which index the object shows
    // now.
    gameObject()->SetName("Cell" + std::to_string(index));
    gameObject()->FindInSubtree("Caption")->SetText(std::to_string(index));
  }
};
KELBO_BEHAVIOUR(RecordingCell);

// 20 cells, two per row, 100 high with no gaps, in a view 250 high whose top
// is at y 600: rows 0..2 meet the view at first.
const char* kListScene = R"({"objects": [
  {"name": "List", "x": 240, "y": 600,
   "behaviours": [{"type": "LoopScrollRect", "totalCount": 20, "template": "Tpl", "cellWidth": 200,
                   "cellHeight": 100, "columns": 2, "viewHeight": 250, "padding": 0}],
   "children": [
     {"name": "Tpl", "sprite": {"w": 200, "h": 100}, "behaviours": [{"type": "RecordingCell"}],
      "children": [{"name": "Caption", "label": {"text": ""}}]}
   ]}
]})";

// A button of 480 by 720 centred at (240, 360) spans x 0..480 and y 0..720, so it covers the
// list's whole view.
const char* kVeilScene = R"({"objects": [
  {"name": "Veil", "x": 240, "y": 360, "sprite": {"w": 480, "h": 720}, "button": {}}
]})";

const char* kNoTemplateScene = R"({"objects": [
  {"name": "List", "x": 240, "y": 600,
   "behaviours": [{"type": "LoopScrollRect", "totalCount": 5, "template": "Missing", "cellHeight": 100}]}
]})";

// Gives each test a new headless world and its own folder of scene files, found through the
// resource roots. The usual order is Start, then clearing g_fills before the step whose fills are
// to be checked.
class LoopScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewHeadlessWorld();
    // The log is global and holds raw object pointers, so entries from an earlier test would point
    // into a world that is gone.
    g_fills.clear();
    dir = test::FreshDir("scroll");
    Write("SCROLL_LIST", kListScene);
    Write("SCROLL_VEIL", kVeilScene);
    Write("SCROLL_NO_TEMPLATE", kNoTemplateScene);
    // The test's folder is put in front and the existing roots are kept behind it, so other
    // resources can still be found.
    std::vector<std::string> roots{dir};
    for (auto& r : Resources::Roots()) roots.push_back(r);
    Resources::SetRoots(roots);
  }
  void TearDown() override {
    // The roots are reset before the folder goes, so no later test is left with a root that no
    // longer exists.
    Resources::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Write(const std::string& name, const char* text) {
    std::filesystem::create_directories(dir + "/Scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // scene is loaded from it.
    std::ofstream(dir + "/Scenes/" + name + ".json") << text;
  }
  // Runs one frame after loading because the list makes its first fill when it starts. The
  // reference is good only while that scene stays loaded.
  LoopScrollRect& Start() {
    Engine::Get().LoadScene("SCROLL_LIST");
    Engine::Get().RunFrames(1);
    return *Engine::Get().Find("List")->Get<LoopScrollRect>();
  }
  // Keeps the order and any repeats, so comparing it with a range also catches a cell filled
  // twice.
  static std::vector<int> FilledIndexes() {
    std::vector<int> out;
    for (auto& f : g_fills) out.push_back(f.second);
    return out;
  }
  // Half open: Range(2, 5) is 2, 3, 4, and equal ends give an empty list.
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
      // Two columns 200 wide are centred on the list, which puts their middles at -100 and 100.
      EXPECT_FLOAT_EQ(cells[k]->localPosition.x, i % 2 == 0 ? -100.f : 100.f) << i;
      // Scrolling down moves cells up. Index 5 is in row 2, so at offset 175 its middle is at 175
      // - (200 + 50) = -75, below the view's top edge.
      EXPECT_FLOAT_EQ(cells[k]->localPosition.y, list.ScrollOffset() - (100.f * (i / 2) + 50.f)) << i;
    }
  }
  std::string dir;
};

// The view reaches down to 250 and row 2 covers 200..300, so it is partly seen and gets filled;
// row 3 starts at 300 and does not. Three rows of two make six cells.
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
    // to is the offset asked for and offset the one expected after clamping. fills lists only what
    // this step filled, shown everything visible afterwards.
    float to, offset;
    std::vector<int> fills, shown;
  };
  // The steps build on each other. Ten rows of 100 less the view of 250 make 750 the largest
  // offset, where rows 7..9 show as indexes 14..19. Going from 175 back to 0 fills only 0 and 1,
  // because rows 1 and 2 were still in view.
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
  // As many different objects were filled as were built, so no cell was made in vain or thrown
  // away and replaced.
  EXPECT_EQ(static_cast<int>(built.size()), list.BuiltCellCount());
  EXPECT_EQ(list.BuiltCellCount(), 8);  // four rows at most ever met the view
  EXPECT_FLOAT_EQ(list.MaxOffset(), 750);
  // Cells no row needs are hidden, not destroyed.
  int hidden = 0;
  // The template is left out of the count because it is inactive as well. Eight cells were built
  // and the last step shows six, which leaves two.
  for (auto& c : Engine::Get().Find("List")->children()) hidden += c.get() != list.Template() && !c->activeSelf();
  EXPECT_EQ(hidden, 2);
}

TEST_F(LoopScrollRectTest, ScrollToIndexBringsThatRowToTheTop) {
  LoopScrollRect& list = Start();
  // Index 9 with two columns is in row 9 / 2 = 4, so the offset is 400 and the view 400..650 meets
  // rows 4..6, indexes 8..13.
  list.ScrollToIndex(9);  // row 4
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 400);
  EXPECT_EQ(list.ShownIndexes(), Range(8, 14));
  // An index past the end is not refused; the offset just stops at the maximum.
  list.ScrollToIndex(99);
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 750);
}

TEST_F(LoopScrollRectTest, WheelAndDragScrollOnlyOverTheViewAndNotUnderAnOverlay) {
  LoopScrollRect& list = Start();
  Engine& e = Engine::Get();
  // The offsets are running totals, so the order matters: 120, then 120 - 20 = 100, and the three
  // misses leave it there. The view spans x 40..440 and y 350..600, and each miss lies just
  // outside one of its edges.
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
  // The same wheel turn now works. 180 rather than 260 also shows that the amount blocked by the
  // veil was dropped, not kept for later.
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
  // Finger 2 moves by 40 and finger 1 by 20, so the result tells who was heard: 20 for the first
  // finger alone, 40 for the second, 60 for both.
  InputEvent rest = InputEvent::Pointer(K::Move, 2, {240, 540}, 40.f);
  InputEvent drag = InputEvent::Pointer(K::Move, 1, {240, 520}, 20.f);
  rest.primaryOnly = drag.primaryOnly = true;
  // Finger 1 goes down first, which makes it the primary one. Finger 2's move is queued ahead of
  // finger 1's, so taking simply the first move would give the wrong offset.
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
  // Scrolls far past where the shorter list will end, so that the new count has to pull the offset
  // back.
  list.ScrollTo(600);

  g_fills.clear();
  // Seven cells need four rows, 400 high, and 400 - 250 = 150. The view 150..400 meets rows 1..3,
  // and the last row holds only index 6. The refill happens inside the call, without a frame in
  // between.
  list.SetTotalCount(7);  // four rows: the offset can go no further than 150
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 150);
  EXPECT_EQ(list.ShownIndexes(), Range(2, 7));
  EXPECT_EQ(FilledIndexes(), Range(2, 7));
  ExpectCellsInPlace(list);

  // With no content the offset is 0, not the negative 0 - 250, and all children are hidden, the
  // template included.
  list.SetTotalCount(0);
  EXPECT_TRUE(list.ShownCells().empty());
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 0);
  for (auto& c : e.Find("List")->children()) EXPECT_FALSE(c->activeSelf());

  // Before the list has started, the count only waits for the start.
  g_fills.clear();
  // The scene is loaded but has not run a frame, so its list has not started. The three fills
  // after the step show that the new count replaced the layout's 20, which would have filled six.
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
  // Without a template, scrolling and a new count must neither crash nor build cells.
  list.ScrollTo(100);
  list.SetTotalCount(9);
  EXPECT_EQ(list.BuiltCellCount(), 0);
}

}  // namespace
}  // namespace kelbo
