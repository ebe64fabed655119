#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/TweenFixture.h"

namespace kelbo {
namespace {

using test::TweenFixture;

class TimelineTest : public TweenFixture {};

TEST_F(TimelineTest, OwnCurveWarpsTheWholeTimelineClock) {
  // The effect swell of the monster stories: 0.2 -> 1.2 (0.4 s) -> 1.8 (0.8 s) -> hold (0.4 s) -> 0.2 (0.1 s).
  obj->localScale = {0.5f, 0.5f};
  bool done = false;
  Tween::Sequence(obj)
      .Append(Tween::ScaleTo(obj, {0.2f, 0.2f}, 0.f))
      .Append(Tween::ScaleTo(obj, {1.2f, 1.2f}, 0.4f))
      .Append(Tween::ScaleTo(obj, {1.8f, 1.8f}, 0.8f))
      .Append(Tween::ScaleTo(obj, {1.8f, 1.8f}, 0.4f))
      .Append(Tween::ScaleTo(obj, {0.2f, 0.2f}, 0.1f))
      .SetEase(Ease::OutCubic)
      .OnComplete([&] { done = true; });
  std::vector<float> sx{obj->localScale.x};
  while (!done && sx.size() < 100) {
    Engine::Get().Step();
    sx.push_back(obj->localScale.x);
  }
  auto first = [&](auto pred, size_t from = 1) {
    for (size_t k = from; k < sx.size(); ++k)
      if (pred(sx[k])) return static_cast<int>(k);
    return -1;
  };
  int at12 = first([](float v) { return v >= 1.2f - 1e-5f; });
  int at18 = first([](float v) { return v >= 1.8f - 1e-5f; });
  int shrink = at18 < 0 ? -1 : first([](float v) { return v < 1.8f - 1e-5f; }, at18);
  EXPECT_ABOUT_SECONDS(at12, 0.145);
  EXPECT_ABOUT_SECONDS(at18, 0.569);
  EXPECT_ABOUT_SECONDS(shrink, 1.039);
  EXPECT_EQ(static_cast<int>(sx.size()) - 1, 51);  // 1.7 s
  EXPECT_FLOAT_EQ(sx.back(), 0.2f);
}

TEST_F(TimelineTest, JoinedStepsShareTheWarpedClock) {
  // The character zoom of the stories: scale with y joined, hold, back, all on OutCubic.
  const float base = 0.52f, cy = 300.f;
  obj->localScale = {base, base};
  obj->localPosition = {200.f, cy};
  bool done = false;
  Tween::Sequence(obj)
      .Append(Tween::ScaleTo(obj, {base * 1.4f, base * 1.4f}, 0.4f))
      .Join(Tween::MoveYTo(obj, cy - 10.f, 0.4f))
      .Append(Tween::MoveYTo(obj, cy - 10.f, 0.4f))
      .Append(Tween::ScaleTo(obj, {base, base}, 0.4f))
      .Join(Tween::MoveYTo(obj, cy, 0.4f))
      .SetEase(Ease::OutCubic)
      .OnComplete([&] { done = true; });
  int peak = FramesUntil([&] { return obj->localScale.x >= 0.728f - 1e-5f; });
  EXPECT_ABOUT_SECONDS(peak, 0.152);
  EXPECT_NEAR(obj->Position().y, cy - 10.f, 1e-4);  // the joined move lands together with the scale
  int shrink = FramesUntil([&] { return obj->localScale.x < 0.728f - 1e-5f; });
  EXPECT_ABOUT_SECONDS(peak + shrink, 0.368);
  int back = FramesUntil([&] { return done; });
  EXPECT_EQ(peak + shrink + back, 36);  // 1.2 s
  EXPECT_EQ(obj->localScale, (Vec2{base, base}));
  EXPECT_EQ(obj->Position().y, cy);
}

struct CurveCase {
  const char* what;
  std::optional<Ease> timelineCurve;
  std::optional<Ease> stepCurve;
  int frames;
  double expected;  // progress of a 1 s step from 0 to 1
};

TEST_F(TimelineTest, StepsDefaultToOutQuadAndTimelinesToLinear) {
  const CurveCase cases[] = {
      {"defaults", std::nullopt, std::nullopt, 15, 0.75},
      {"linear step", std::nullopt, Ease::Linear, 15, 0.5},
      {"timeline curve on a linear step", Ease::InOutQuart, Ease::Linear, 6, 0.0128},
      // The timeline curve moves the clock, then the step's own curve shapes its value.
      {"both curves", Ease::OutCubic, Ease::OutQuad, 10, 0.912208},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::NewHeadlessWorld();
    GameObject* o = NewSprite("O");
    Step step = Tween::MoveXTo(o, 1.f, 1.f);
    if (c.stepCurve) step.SetEase(*c.stepCurve);
    Timeline& t = Tween::Sequence(o).Append(step);
    if (c.timelineCurve) t.SetEase(*c.timelineCurve);
    Engine::Get().RunFrames(c.frames);
    EXPECT_NEAR(o->Position().x, c.expected, 1e-4);
  }
}

TEST_F(TimelineTest, StepsStartFromTheValueTheyFindWhenTheyFirstRun) {
  Tween::Sequence(obj)
      .Append(Tween::ScaleTo(obj, {2.f, 3.f}, 0.f))
      .Append(Tween::MoveXTo(obj, 10.f, 1.f).SetEase(Ease::Linear))
      .Append(Tween::MoveYTo(obj, 10.f, 1.f).SetEase(Ease::Linear));
  obj->localPosition = {5.f, 0.f};  // after making it, before it first runs
  EXPECT_EQ(obj->localScale, (Vec2{1.f, 1.f}));  // a 0 s step waits for the first run
  Engine::Get().Step();
  EXPECT_EQ(obj->localScale, (Vec2{2.f, 3.f}));
  Engine::Get().RunFrames(14);  // 0.5 s
  EXPECT_NEAR(obj->Position().x, 7.5f, 1e-4);
  obj->SetPositionY(-4.f);  // moved while the first move runs: the second starts from here
  Engine::Get().RunFrames(30);  // 1.5 s
  EXPECT_FLOAT_EQ(obj->Position().x, 10.f);
  EXPECT_NEAR(obj->Position().y, 3.f, 1e-4);
}

TEST_F(TimelineTest, AppendJoinStepDelaysAndIntervalsPlaceSteps) {
  std::vector<std::pair<std::string, int64_t>> events;
  auto rec = [&](const char* what) { return [&events, what] { events.push_back({what, Engine::Get().FrameCount()}); }; };
  Timeline& t = Tween::Sequence(obj)
                    .Append(Tween::MoveXTo(obj, 10.f, 0.3f))                // 0.0 - 0.3
                    .Join(Tween::MoveYTo(obj, 10.f, 0.6f))                  // 0.0 - 0.6
                    .Append(Tween::FadeTo(obj, 0.f, 0.3f).SetDelay(0.2f))   // pause, 0.8 - 1.1
                    .AppendInterval(0.3f)                                   // to 1.4
                    .AppendCallback(rec("callback"))                        // at 1.4
                    .Insert(0.25f, Tween::ScaleXTo(obj, 2.f, 0.f))          // at 0.25
                    .PrependInterval(0.5f)                                  // everything 0.5 s later
                    .OnComplete(rec("complete"));
  EXPECT_FLOAT_EQ(t.Duration(), 1.9f);
  auto& e = Engine::Get();
  e.RunFrames(15);  // 0.5 s: the leading pause
  EXPECT_EQ(obj->Position(), (Vec2{0.f, 0.f}));
  e.RunFrames(7);  // 0.733 s
  EXPECT_FLOAT_EQ(obj->localScale.x, 1.f);
  e.Step();  // 0.767 s: past the inserted step
  EXPECT_FLOAT_EQ(obj->localScale.x, 2.f);
  e.Step();  // 0.8 s
  EXPECT_FLOAT_EQ(obj->Position().x, 10.f);
  EXPECT_LT(obj->Position().y, 10.f);
  e.RunFrames(9);  // 1.1 s
  EXPECT_FLOAT_EQ(obj->Position().y, 10.f);
  e.RunFrames(6);  // 1.3 s: the step's own pause is over only now
  EXPECT_FLOAT_EQ(obj->GetAlpha(), 1.f);
  e.Step();
  EXPECT_LT(obj->GetAlpha(), 1.f);
  e.RunFrames(8);  // 1.6 s
  EXPECT_FLOAT_EQ(obj->GetAlpha(), 0.f);
  EXPECT_TRUE(events.empty());
  e.RunFrames(9);  // 1.9 s
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::pair<std::string, int64_t>{"callback", 57}));
  EXPECT_EQ(events[1], (std::pair<std::string, int64_t>{"complete", 57}));
  EXPECT_EQ(Tween::RunningCount(), 0);
}

struct ZeroLengthCase {
  float startDelay;
  int completeFrame;
};

TEST_F(TimelineTest, EmptyAndInstantTimelinesEndOnceTheirStartDelayHasPassed) {
  for (auto c : {ZeroLengthCase{0.f, 1}, ZeroLengthCase{0.5f, 15}, ZeroLengthCase{1.f, 30}}) {
    SCOPED_TRACE(c.startDelay);
    test::NewHeadlessWorld();
    GameObject* o = NewSprite("O");
    int emptyAt = -1, instantAt = -1;
    Tween::Sequence(o).SetDelay(c.startDelay).OnComplete([&] { emptyAt = static_cast<int>(Engine::Get().FrameCount()); });
    Tween::Sequence(o)
        .Append(Tween::FadeTo(o, 0.25f, 0.f))
        .SetDelay(c.startDelay)
        .OnComplete([&] { instantAt = static_cast<int>(Engine::Get().FrameCount()); });
    Engine::Get().RunFrames(c.completeFrame - 1);
    EXPECT_EQ(emptyAt, -1);
    EXPECT_FLOAT_EQ(o->GetAlpha(), 1.f);
    Engine::Get().Step();
    EXPECT_EQ(emptyAt, c.completeFrame);
    EXPECT_EQ(instantAt, c.completeFrame);
    EXPECT_FLOAT_EQ(o->GetAlpha(), 0.25f);
  }
}

TEST_F(TimelineTest, YoyoComesBackAndRestartJumpsBack) {
  auto& e = Engine::Get();
  obj->localPosition = {3.f, 0.f};
  int completions = 0;
  Tween::Sequence(obj)
      .Append(Tween::MoveXTo(obj, 10.f, 0.45f).SetEase(Ease::Linear))
      .Append(Tween::MoveXTo(obj, 17.f, 0.55f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  e.RunFrames(39);  // 1.3 s: on the way back, in the second step
  EXPECT_NEAR(obj->Position().x, 10.f + 7.f * 0.25f / 0.55f, 1e-4);
  e.RunFrames(8);  // 1.567 s: this frame crosses back into the first step, which must write last
  EXPECT_NEAR(obj->Position().x, 3.f + 7.f * (0.45f - 1.f / 60.f) / 0.45f, 1e-4);
  e.RunFrames(13);  // 2 s
  EXPECT_EQ(obj->Position().x, 3.f);
  EXPECT_EQ(completions, 1);

  GameObject* r = NewSprite("R", {3.f, 0.f});
  Tween::Sequence(r)
      .AppendInterval(0.5f)
      .Append(Tween::MoveXTo(r, 10.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2)
      .OnComplete([&] { ++completions; });
  e.RunFrames(29);  // just before the end of the first pass
  EXPECT_NEAR(r->Position().x, 3.f + 7.f * 14.f / 15.f, 1e-3);
  e.Step();  // the second pass begins with its pause: back at the start value
  EXPECT_FLOAT_EQ(r->Position().x, 3.f);
  e.RunFrames(29);
  EXPECT_EQ(completions, 1);
  e.Step();
  EXPECT_FLOAT_EQ(r->Position().x, 10.f);
  EXPECT_EQ(completions, 2);
  e.RunFrames(30);
  EXPECT_FLOAT_EQ(r->Position().x, 10.f);  // done: nothing moves it any more
}

TEST_F(TimelineTest, StartDelayIsWaitedOnceAndStepDelaysEveryPass) {
  std::vector<int64_t> startDelayed, stepDelayed;
  Tween::Sequence(obj)
      .Append(Tween::ScaleXTo(obj, 2.f, 1.f))
      .AppendCallback([&] { startDelayed.push_back(Engine::Get().FrameCount()); })
      .SetDelay(0.5f)
      .SetLoops(3);
  GameObject* o2 = NewSprite("O2");
  Tween::Sequence(o2)
      .Append(Tween::ScaleXTo(o2, 2.f, 1.f).SetDelay(0.5f))
      .AppendCallback([&] { stepDelayed.push_back(Engine::Get().FrameCount()); })
      .SetLoops(3);
  Engine::Get().RunFrames(22);  // 0.75 s
  float quarter = obj->localScale.x;
  Engine::Get().RunFrames(30);  // 1.75 s: the same point of the second pass
  EXPECT_NEAR(obj->localScale.x, quarter, 1e-5);
  Engine::Get().RunFrames(150);
  EXPECT_EQ(startDelayed, (std::vector<int64_t>{45, 75, 105}));
  EXPECT_EQ(stepDelayed, (std::vector<int64_t>{45, 90, 135}));
}

TEST_F(TimelineTest, LoopsHandOnTheirUnusedTimeAndDoNotDrift) {
  // A 0.35 s loop does not fit whole frames: each pass must end where the
  // running clock says, not a frame after the previous end.
  std::vector<int64_t> ends;
  Tween::Sequence(obj)
      .Append(Tween::MoveXTo(obj, 1.f, 0.35f))
      .AppendCallback([&] { ends.push_back(Engine::Get().FrameCount()); })
      .SetLoops(-1);
  Engine::Get().RunFrames(300);
  ASSERT_EQ(ends.size(), 28u);  // 10 s / 0.35 s
  for (size_t k = 1; k <= ends.size(); ++k)
    EXPECT_EQ(ends[k - 1], static_cast<int64_t>(std::ceil(k * 10.5 - 1e-6))) << "pass " << k;
  EXPECT_EQ(Tween::RunningOn(obj), 1);
}

TEST_F(TimelineTest, TheRestingScaleIsWhereTheRunningScaleStepsEnd) {
  GameObject* other = Engine::Get().CreatePersistentObject("Other");
  obj->localScale = {2.f, 3.f};
  Vec2 rest = obj->localScale;
  EXPECT_FALSE(Tween::RestingScale(obj, &rest)) << "nothing runs";
  // A timeline that only sets a scale and waits does not animate it, nor does a move.
  Tween::Sequence(other).Append(Tween::ScaleTo(other, {0.5f, 0.5f}, 0.f)).SetDelay(1.f);
  Tween::Play(Tween::MoveXTo(obj, 10.f, 1.f));
  Vec2 untouched = other->localScale;
  EXPECT_FALSE(Tween::RestingScale(other, &untouched));
  EXPECT_EQ(untouched, (Vec2{1.f, 1.f}));
  Tween::Kill(other);
  EXPECT_FALSE(Tween::RestingScale(obj, &rest));
  // A pop: at once small, past its size, back; the steps end in that order
  // whatever order they were added in.
  Tween::Sequence(obj)
      .Insert(0.3f, Tween::ScaleTo(obj, {1.f, 1.f}, 0.3f))
      .Insert(0.f, Tween::ScaleTo(obj, {0.5f, 0.5f}, 0.f))
      .Insert(0.f, Tween::ScaleTo(obj, {1.2f, 1.2f}, 0.3f));
  EXPECT_TRUE(Tween::RestingScale(obj, &rest));
  EXPECT_EQ(rest, (Vec2{1.f, 1.f}));
  // Another timeline's axis: it ends first, so the pop's end is the rest;
  // one that ends later sets its axis.
  Tween::Play(Tween::ScaleYTo(obj, 4.f, 0.1f));
  EXPECT_TRUE(Tween::RestingScale(obj, &rest));
  EXPECT_EQ(rest, (Vec2{1.f, 1.f}));
  Tween::Play(Tween::ScaleXTo(obj, 3.f, 1.f));
  bool forever = true;
  EXPECT_TRUE(Tween::RestingScale(obj, &rest, &forever));
  EXPECT_EQ(rest, (Vec2{3.f, 1.f}));
  EXPECT_FALSE(forever);
  // A breathing that loops forever never rests.
  Tween::Sequence(other).Append(Tween::ScaleTo(other, {1.1f, 0.9f}, 0.5f)).SetLoops(-1, LoopType::Yoyo);
  EXPECT_TRUE(Tween::RestingScale(other, &untouched, &forever));
  EXPECT_TRUE(forever);
  Engine::Get().RunFrames(40);  // all ended
  rest = obj->localScale;
  EXPECT_FALSE(Tween::RestingScale(obj, &rest));
  EXPECT_EQ(obj->localScale, (Vec2{3.f, 1.f}));
}

TEST_F(TimelineTest, TheLaterTimelineWritesLastAndTheEarlierGoesOn) {
  bool earlierDone = false;
  Tween::Sequence(obj)
      .Append(Tween::MoveXTo(obj, 100.f, 2.f).SetEase(Ease::Linear))
      .OnComplete([&] { earlierDone = true; });
  Tween::Play(Tween::MoveXTo(obj, -50.f, 0.5f).SetEase(Ease::Linear));
  Engine::Get().RunFrames(6);  // 0.2 s
  // The later one starts where the earlier one put the object in that first frame.
  const float from = 100.f / 60.f;
  EXPECT_NEAR(obj->Position().x, from + (-50.f - from) * 0.4f, 1e-3);
  Engine::Get().RunFrames(14);  // 0.667 s: the later one has ended, the earlier still runs
  EXPECT_NEAR(obj->Position().x, 100.f / 3.f, 1e-3);
  Engine::Get().RunFrames(40);
  EXPECT_TRUE(earlierDone);
  EXPECT_FLOAT_EQ(obj->Position().x, 100.f);
}

TEST_F(TimelineTest, AnyFloatTweensThroughItsAccessors) {
  float level = 0.f;
  Tween::Play(Tween::To(obj, [&] { return level; }, [&](float v) { level = v; }, 1.f, 0.5f).SetEase(Ease::Linear));
  level = 0.2f;  // read when it first runs
  Engine::Get().RunFrames(5);
  EXPECT_NEAR(level, 0.2f + 0.8f / 3.f, 1e-5);
  Engine::Get().RunFrames(10);
  EXPECT_EQ(level, 1.f);
}

TEST_F(TimelineTest, TimeIsKeptInSecondsAtAnyFrameRate) {
  Engine::Get().SetTargetFrameRate(60);
  bool done = false;
  Tween::Play(Tween::MoveXTo(obj, 10.f, 1.f).SetEase(Ease::Linear)).OnComplete([&] { done = true; });
  Engine::Get().RunFrames(30);
  EXPECT_NEAR(obj->Position().x, 5.f, 1e-4);
  Engine::Get().RunFrames(29);
  EXPECT_FALSE(done);
  Engine::Get().Step();
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(obj->Position().x, 10.f);
}

TEST_F(TimelineTest, OpeningShownAtOnceSetsOnlyTheZeroSecondStepsAtTheStart) {
  obj->localPosition = {0.f, 0.f};
  obj->localScale = {1.f, 1.f};
  obj->SetAlpha(1.f);
  Tween::Sequence(obj)
      .ApplyOpeningNow()
      .Append(Tween::ScaleTo(obj, {0.5f, 0.5f}, 0.f))
      .Join(Tween::FadeTo(obj, 0.f, 0.f))
      .Append(Tween::MoveTo(obj, {40.f, 0.f}, 0.f))
      .Join(Tween::FadeTo(obj, 1.f, 0.3f))
      .Append(Tween::MoveXTo(obj, 100.f, 0.3f).SetEase(Ease::Linear))
      .Append(Tween::ScaleTo(obj, {2.f, 2.f}, 0.f));  // 0 s, but not at the start
  // Before any frame ran: the opening shows, nothing later does.
  EXPECT_EQ(obj->localScale, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(obj->Position(), (Vec2{40.f, 0.f}));
  EXPECT_FLOAT_EQ(obj->GetAlpha(), 0.f);
  Engine::Get().RunFrames(9);  // the fade ends at 0.3 s
  EXPECT_FLOAT_EQ(obj->GetAlpha(), 1.f);
  EXPECT_FLOAT_EQ(obj->Position().x, 40.f);
  Engine::Get().RunFrames(9);
  EXPECT_FLOAT_EQ(obj->Position().x, 100.f);
  EXPECT_EQ(obj->localScale, (Vec2{2.f, 2.f}));

  EXPECT_THROW(Tween::Sequence(obj).SetDelay(0.5f).ApplyOpeningNow(), std::logic_error);
}

TEST_F(TimelineTest, ARunningTimelineRefusesNewSteps) {
  Timeline& t = Tween::Sequence(obj).Append(Tween::MoveXTo(obj, 10.f, 1.f));
  Engine::Get().Step();
  EXPECT_THROW(t.Append(Tween::MoveXTo(obj, 0.f, 1.f)), std::logic_error);
  EXPECT_THROW(t.SetEase(Ease::OutCubic), std::logic_error);
}

TEST_F(TimelineTest, CallbackErrorsAreLoggedAndEverythingElseGoesOn) {
  auto& e = Engine::Get();
  std::vector<std::string> ran;
  GameObject* other = NewSprite("Other");
  Tween::Sequence(obj)
      .AppendCallback([] { throw std::runtime_error("broken step callback"); })
      .Append(Tween::MoveXTo(obj, 10.f, 0.5f))
      .OnComplete([&] {
        ran.push_back("first");
        throw std::runtime_error("broken completion");
      });
  int started = 0;
  Tween::Sequence(other).Append(Tween::MoveXTo(other, 10.f, 0.5f)).OnComplete([&] {
    ran.push_back("second");
    // Started from a callback, in the middle of the walk: they run from the next frame like any other.
    for (int k = 0; k < 40; ++k)
      Tween::Play(Tween::ScaleTo(other, {2.f, 2.f}, 0.5f)).OnComplete([&] {
        if (++started == 40) ran.push_back("third");
      });
  });
  Tween::Play(Tween::FadeTo(other, 0.5f, 2.f));  // still to be walked after those callbacks
  e.RunFrames(15);
  EXPECT_TRUE(Log::ContainsError("broken step callback"));
  EXPECT_TRUE(Log::ContainsError("broken completion"));
  EXPECT_FLOAT_EQ(obj->Position().x, 10.f);  // the error did not stop its own timeline
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(other->localScale, (Vec2{1.f, 1.f}));
  e.RunFrames(15);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(other->localScale, (Vec2{2.f, 2.f}));
}

}  // namespace
}  // namespace kelbo
