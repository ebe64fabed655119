// A frame in which nothing drawn changed draws and presents nothing, and
// every kind of change to what is drawn brings the next present back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Redraw.h"
#include "engine/RunLoop.h"
#include "engine/Tween.h"
#include "support/World.h"

namespace kelbo {
namespace {

namespace fs = std::filesystem;

// A window stand-in that counts the frames it draws.
class CountingWindow : public HeadlessBackend {
 public:
  // Draws nothing and leaves the flag alone, so the count is simply how often the loop asked for a
  // picture.
  void Render(Engine&) override { ++renders; }
  int renders = 0;
};

// Each test starts with BASE loaded, drawn once and settled, so the render count stands at 1 and
// anything above that comes from the test's own change.
class RedrawTest : public ::testing::Test {
 public:  // the cases below act on the fixture
  void SetUp() override {
    auto w = std::make_unique<CountingWindow>();
    // The raw pointer has to be taken before the move, which leaves w empty; the fixture keeps it
    // only to read the count and resize the screen.
    window = w.get();
    test::NewHeadlessWorld(std::move(w));
    root = test::FreshDir("redraw");
    // Images/none is deliberately not written, so the "picture gone" case switches to a picture
    // that has no file.
    for (const char* img : {"Images/a", "Images/b"}) Write(std::string(img) + ".png", "");
    Write("Scenes/BASE.json", R"({"objects":[
      {"name":"Pic","x":100,"y":100,"sprite":{"image":"Images/a","w":10,"h":10},
       "particles":{"image":"Images/b","lifetime":0.5}},
      {"name":"Words","x":200,"y":200,"label":{"text":"hello"}},
      {"name":"Press","x":300,"y":300,"sprite":{"image":"Images/a","w":50,"h":50},
       "button":{"handler":"Nobody.Here","w":50,"h":50}}]})");
    Write("Scenes/OVER.json", R"({"objects":[{"name":"Panel","sprite":{"image":"Images/b","w":10,"h":10}}]})");
    // The scene files lie in the fresh directory, so the roots must point there before the first
    // load.
    Resources::SetRoots({root});
    Engine::Get().LoadScene("BASE");
    loop = std::make_unique<RunLoop>(Engine::Get());
    loop->Frame();  // loads and draws
    loop->Frame();  // nothing changed
  }
  // Also called from inside a test to start over. The error code keeps a failed removal from
  // throwing.
  void TearDown() override {
    Resources::Reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Write(const std::string& rel, const std::string& text) { test::WriteUnder(root, rel, text); }
  // Find gives null for an unknown name and the result is dereferenced at once, so the name must
  // be in a loaded scene.
  GameObject& Obj(const std::string& name) { return *Engine::Get().Find(name); }

  CountingWindow* window = nullptr;
  std::string root;
  std::unique_ptr<RunLoop> loop;
};

TEST_F(RedrawTest, AFrameWithNothingChangedDrawsNothing) {
  EXPECT_EQ(window->renders, 1);
  loop->Frame();
  loop->Tick(1.0);
  EXPECT_EQ(window->renders, 1);
  EXPECT_FALSE(Redraw::Needed(Engine::Get()));
}

TEST_F(RedrawTest, EveryKindOfChangeIsDrawnInTheNextFrame) {
  struct Case {
    const char* what;
    // The fixture comes in as a parameter, so the lambdas capture nothing and see the window and
    // objects of the world rebuilt for their own case.
    std::function<void(RedrawTest&)> change;
  };
  const std::vector<Case> cases = {
      {"hidden", [](RedrawTest& t) { t.Obj("Pic").SetActive(false); }},
      {"moved", [](RedrawTest& t) { t.Obj("Pic").SetPosition({1, 2}); }},
      {"scaled", [](RedrawTest& t) { t.Obj("Pic").SetScale({2, 2}); }},
      {"tinted", [](RedrawTest& t) { t.Obj("Pic").SetColor(Color::Black()); }},
      {"faded text", [](RedrawTest& t) { t.Obj("Words").SetAlpha(0.5f); }},
      {"new text", [](RedrawTest& t) { t.Obj("Words").SetText("bye"); }},
      {"new picture", [](RedrawTest& t) { t.Obj("Pic").sprite->SetImage("Images/b"); }},
      {"picture gone", [](RedrawTest& t) { t.Obj("Pic").sprite->SetImage("Images/none"); }},
      {"child added", [](RedrawTest& t) { t.Obj("Pic").AddChild(std::make_unique<GameObject>("Kid")); }},
      {"object destroyed", [](RedrawTest& t) { Engine::Get().Destroy(&t.Obj("Words")); }},
      {"overlay loaded", [](RedrawTest&) { Engine::Get().LoadSceneAdditive("OVER"); }},
      {"scene replaced", [](RedrawTest&) { Engine::Get().LoadScene("OVER"); }},
      {"burst", [](RedrawTest& t) { t.Obj("Pic").particles->Play(); }},
      {"pressed look", [](RedrawTest&) { Engine::Get().QueueInput({InputEvent::Kind::Down, 1, {300, 300}}); }},
      {"tween", [](RedrawTest& t) { Tween::Play(Tween::MoveTo(&t.Obj("Pic"), {0, 0}, 1.f)); }},
      {"camera", [](RedrawTest&) { Engine::Get().camera.SetOrthographicSize(5.f); }},
      {"window resized", [](RedrawTest& t) { t.window->SetScreen(500, 1000); }},
      {"gui rectangle", [](RedrawTest&) {
         // A behaviour's overlay, added during a step (the lists are the step's).
         Engine::Get().AddLateUpdateHook("veil", [](float) { Engine::Get().guiRects.push_back(GuiRect{}); });
       }},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp once and will run TearDown after the last case, so
    // tearing down first keeps the calls paired.
    TearDown();
    SetUp();  // a fresh world for each
    c.change(*this);
    loop->Frame();
    // One render from SetUp plus exactly one for the change; the window is new in each case, so
    // counts don't add up across cases.
    EXPECT_EQ(window->renders, 2) << c.what;
  }
}

// The values set here are the ones BASE already gave the objects. A setter that asked for a redraw
// without comparing would push the count to 2.
TEST_F(RedrawTest, SettingWhatIsAlreadyThereChangesNothing) {
  GameObject& pic = Obj("Pic");
  pic.SetActive(true);
  pic.SetScale(pic.Scale());
  pic.SetColor(pic.GetColor());
  pic.sprite->SetImage("Images/a");
  Obj("Words").SetText("hello");
  loop->Frame();
  EXPECT_EQ(window->renders, 1);
}

TEST_F(RedrawTest, ABurstIsDrawnUntilItHasFadedThenNoMore) {
  Obj("Pic").particles->Play();  // half a second
  // The frame counts rest on the frame rate: 14 frames must end inside the 0.5 second lifetime and
  // 24 must outlast it. At 30 frames a second that is about 0.47 and 0.8 seconds.
  for (int i = 0; i < 14; ++i) loop->Frame();
  EXPECT_EQ(window->renders, 1 + 14) << "every frame while the sparks fly";
  for (int i = 0; i < 10; ++i) loop->Frame();
  const int faded = window->renders;
  for (int i = 0; i < 10; ++i) loop->Frame();
  EXPECT_EQ(window->renders, faded) << "none once they have faded";
}

TEST_F(RedrawTest, ABurstRedrawsOnlyWhenTheClockMoved) {
  Obj("Pic").particles->Play();
  loop->Frame();
  const int drawn = window->renders;
  // Woken between steps with nothing to step (the window read an event that
  // is not the game's): the sparks are where they were.
  const double step = 1.0 / Engine::Get().TargetFrameRate();
  // Two ticks of 0.2 add up to 0.4 of a step, so no step runs and a live burst alone must not
  // cause a draw.
  loop->Tick(step * 0.2, step * 0.2);
  loop->Tick(step * 0.2, step * 0.2);
  EXPECT_EQ(window->renders, drawn);
  // The total is now 1.1 steps, past the boundary by enough that rounding can't matter, and one
  // step gives one draw.
  loop->Tick(step * 0.7, step * 0.7);  // the step is due
  EXPECT_EQ(window->renders, drawn + 1);
}

}  // namespace
}  // namespace kelbo
