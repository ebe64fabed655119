#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TweenFixture.h"

namespace kelbo {
namespace {

using test::TweenFixture;

// Two small scenes on disk: a "Stage" overlay with two objects, and an empty "Other".
class TweenLifeTest : public TweenFixture {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    std::string root = test::FreshDir("tween_life");
    std::filesystem::create_directories(root + "/Scenes");
    std::ofstream(root + "/Scenes/Stage.json")
        << R"({"objects": [{"name": "A", "x": 10, "sprite": {"w": 10, "h": 10}}, {"name": "B", "x": 20}]})";
    std::ofstream(root + "/Scenes/Other.json") << R"({"objects": []})";
    Resources::SetRoots({root});
  }
  static GameObject* Find(const char* name) { return Engine::Get().Find(name); }
};

TEST_F(TweenLifeTest, TimelinesOnAnUnloadedSceneAreDroppedWithoutTheirCallbacks) {
  auto& e = Engine::Get();
  ASSERT_NE(e.LoadSceneNow("Stage", true), nullptr);
  GameObject* a = Find("A");
  GameObject* b = Find("B");
  int callbacks = 0;
  Tween::Play(Tween::MoveXTo(a, 100.f, 1.f)).OnComplete([&] { ++callbacks; });
  // Owned by a surviving object, but one of its steps moves an object of the overlay.
  Tween::Sequence(obj)
      .Append(Tween::MoveXTo(obj, 100.f, 1.f))
      .Join(Tween::MoveXTo(b, 100.f, 1.f))
      .OnComplete([&] { ++callbacks; });
  // A plain value owned by an overlay object goes with it.
  float level = 0.f;
  Tween::Play(Tween::To(a, [&] { return level; }, [&](float v) { level = v; }, 1.f, 1.f)).OnComplete([&] {
    ++callbacks;
  });
  bool survivorDone = false;
  Tween::Play(Tween::ScaleTo(obj, {2.f, 2.f}, 1.f)).OnComplete([&] { survivorDone = true; });
  e.RunFrames(5);
  EXPECT_EQ(Tween::RunningCount(), 4);
  e.UnloadScene("Stage");
  e.Step();
  EXPECT_EQ(Find("A"), nullptr);
  EXPECT_EQ(Tween::RunningCount(), 1);
  const float levelAtUnload = level;
  e.RunFrames(40);
  EXPECT_EQ(level, levelAtUnload);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(survivorDone);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenLifeTest, ACallbackMayLoadAScenePullingObjectsFromUnderOtherTimelines) {
  auto& e = Engine::Get();
  ASSERT_NE(e.LoadSceneNow("Stage", true), nullptr);
  GameObject* a = Find("A");
  GameObject* b = Find("B");
  bool laterRan = false, ownRest = false;
  // Its callback replaces every scene at once, in the middle of this frame's walk.
  Tween::Sequence(obj)
      .AppendCallback([] { Engine::Get().LoadSceneNow("Other", false); })
      .Append(Tween::MoveXTo(b, 50.f, 0.5f))
      .OnComplete([&] { ownRest = true; });
  // Comes later in the same walk, on an object that is gone by then.
  Tween::Play(Tween::MoveXTo(a, 50.f, 0.5f)).OnComplete([&] { laterRan = true; });
  e.RunFrames(30);
  EXPECT_EQ(Find("A"), nullptr);
  EXPECT_FALSE(laterRan);
  EXPECT_FALSE(ownRest);
  EXPECT_EQ(Tween::RunningCount(), 0);
  EXPECT_FALSE(Log::ContainsError("tween"));
}

TEST_F(TweenLifeTest, KillStopsWhereItStandsWithoutCompleting) {
  bool completed = false;
  auto handle = Tween::Play(Tween::MoveXTo(obj, 30.f, 1.f).SetEase(Ease::Linear))
                    .OnComplete([&] { completed = true; })
                    .Handle();
  Tween::Play(Tween::ScaleTo(obj, {2.f, 2.f}, 1.f));
  Engine::Get().RunFrames(15);
  ASSERT_FALSE(handle.expired());
  handle.lock()->Kill();
  Engine::Get().RunFrames(30);
  EXPECT_NEAR(obj->Position().x, 15.f, 1e-4);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(handle.expired());
  EXPECT_EQ(Tween::Kill(obj), 0);  // the scale has ended by itself
}

TEST_F(TweenLifeTest, AResetEngineStartsWithNoTimelinesAndStillAdvancesNewOnes) {
  bool oldDone = false;
  Tween::Play(Tween::MoveXTo(obj, 10.f, 0.5f)).OnComplete([&] { oldDone = true; });
  Engine::Get().RunFrames(3);
  test::NewHeadlessWorld();
  EXPECT_EQ(Tween::RunningCount(), 0);
  GameObject* fresh = NewSprite("Fresh");
  Tween::Play(Tween::MoveXTo(fresh, 10.f, 0.5f));
  Engine::Get().RunFrames(15);
  EXPECT_FLOAT_EQ(fresh->Position().x, 10.f);
  EXPECT_FALSE(oldDone);
}

}  // namespace
}  // namespace kelbo
