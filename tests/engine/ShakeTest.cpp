#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/TweenFixture.h"

namespace kelbo {
namespace {

using test::TweenFixture;

class ShakeTest : public TweenFixture {
 protected:
  // Offsets from `centre`, one per frame, for a whole shake of `frames` frames.
  std::vector<Vec2> Record(GameObject* o, Vec2 centre, int frames) {
    std::vector<Vec2> out;
    for (int k = 0; k < frames; ++k) {
      Engine::Get().Step();
      Vec2 p = o->Position();
      out.push_back({p.x - centre.x, p.y - centre.y});
    }
    return out;
  }
  static float Len(Vec2 v) { return std::hypot(v.x, v.y); }
};

TEST_F(ShakeTest, ShakesBackAndForthAroundWhereItStartsFadingAndEndsExactlyThere) {
  obj->localPosition = {100.f, 200.f};
  bool done = false;
  Tween::Play(Tween::Shake(obj, 0.6f, 24.f, 10.f, 0.f)).OnComplete([&] { done = true; });
  const Vec2 centre{150.f, 250.f};
  obj->localPosition = centre;  // moved before the shake first runs: it shakes around here
  auto offs = Record(obj, centre, 18);

  EXPECT_TRUE(done);
  EXPECT_EQ(obj->Position(), centre);
  Vec2 dir{};
  for (auto& o : offs)
    if (Len(o) > 1.f) {
      dir = {o.x / Len(o), o.y / Len(o)};
      break;
    }
  ASSERT_GT(Len(dir), 0.5f);
  int reversals = 0;
  float prevSide = 0.f;
  float early = 0.f, late = 0.f;
  for (size_t k = 0; k < offs.size(); ++k) {
    const Vec2& o = offs[k];
    EXPECT_LE(Len(o), 24.f + 1e-3f);
    EXPECT_NEAR(o.x * dir.y - o.y * dir.x, 0.f, 1e-3f) << "frame " << k + 1 << ": off the line of the first shake";
    float side = o.x * dir.x + o.y * dir.y;
    if (std::abs(side) > 1.f) {
      if (prevSide != 0.f && (side > 0) != (prevSide > 0)) ++reversals;
      prevSide = side;
    }
    if (k < 6) early = std::max(early, Len(o));
    if (k >= 12) late = std::max(late, Len(o));
  }
  EXPECT_GE(reversals, 4);
  EXPECT_GT(early, 2.f * late);  // the strength fades towards the end
}

TEST_F(ShakeTest, FirstDirectionComesFromTheSeededGenerator) {
  auto path = [&](uint32_t seed) {
    test::NewHeadlessWorld();
    Engine::Get().Seed(seed);
    GameObject* o = NewSprite("O");
    Tween::Play(Tween::Shake(o, 0.6f, 24.f));
    return Record(o, {0.f, 0.f}, 3);
  };
  auto a = path(1), b = path(1), c = path(2);
  for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k], b[k]);
  EXPECT_NE(a[1], c[1]);
}

TEST_F(ShakeTest, ShakeJoinsOtherStepsInATimeline) {
  // The knock-out of the monster stories: centre at once, then a 1.4 s shake with a 1 s fade.
  obj->localPosition = {50.f, 50.f};
  const Vec2 centre{200.f, 300.f};
  int completeFrame = -1;
  Tween::Sequence(obj)
      .Append(Tween::MoveTo(obj, centre, 0.f))
      .Append(Tween::Shake(obj, 1.4f, 24.f))
      .Join(Tween::FadeTo(obj, 0.f, 1.f).SetEase(Ease::InOutQuint))
      .OnComplete([&] { completeFrame = static_cast<int>(Engine::Get().FrameCount()); });
  auto offs = Record(obj, centre, 42);
  for (auto& o : offs) EXPECT_LE(Len(o), 24.f + 1e-3f);
  EXPECT_EQ(obj->Position(), centre);
  EXPECT_FLOAT_EQ(obj->GetAlpha(), 0.f);
  EXPECT_EQ(completeFrame, 42);
}

// A relative step adds its change on top of another timeline's move: the shake
// of the monster's drop. Written outright it would pull the object back to
// where the shake began.
TEST_F(ShakeTest, RelativeStepsRideOnWhatAnotherTimelineMoves) {
  obj->localPosition = {100.f, 400.f};
  Tween::Play(Tween::MoveYTo(obj, 100.f, 0.6f).SetEase(Ease::Linear));  // the drop
  Tween::Play(Tween::Shake(obj, 0.6f, 4.f, 10.f, 0.f).SetRelative());
  Tween::Play(Tween::MoveBy(obj, {30.f, 0.f}, 0.3f).SetEase(Ease::Linear));
  float maxOff = 0.f;
  for (int k = 1; k <= 18; ++k) {
    Engine::Get().Step();
    float dropY = 400.f - 300.f * std::min(1.f, k / 18.f);
    float byX = 100.f + 30.f * std::min(1.f, k / 9.f);
    Vec2 p = obj->Position();
    maxOff = std::max(maxOff, Len({p.x - byX, p.y - dropY}));
  }
  EXPECT_LE(maxOff, 4.f + 1e-3f) << "never further than the shake from the other moves";
  EXPECT_GT(maxOff, 1.f) << "it did shake";
  EXPECT_EQ(obj->Position(), (Vec2{130.f, 100.f}));

  // Only a position can ride.
  EXPECT_THROW(Tween::ScaleTo(obj, {2.f, 2.f}, 1.f).SetRelative(), std::logic_error);
}

}  // namespace
}  // namespace kelbo
