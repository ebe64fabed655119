/*
 * Attaches tween behaviours to objects in a headless world, steps the engine frame by frame and
 * compares alpha, scale and position with the values due at that frame. Times become frame counts
 * at 30 frames a second, so 0.8 s is 24 steps. Where a test steps once before it counts, that step
 * starts the screen and the clock runs from there. Waiting phases are measured by counting steps
 * until a condition holds, and the number of tweens left on the object tells a finished animation
 * from an endless one. Tests that loop over cases make a new world for each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/TweenAnimZoomInSc.h"
#include "anim/TweenAnimZoomSc.h"
#include "anim/TweenFadeInOutText.h"
#include "anim/TweenLvupText.h"
#include "engine/Log.h"
#include "support/TweenFixture.h"

namespace kelbo {
namespace {

using test::TweenFixture;

class AnimBehaviourTest : public TweenFixture {};

// One row per pop behaviour, with scales as factors of the object's base scale. With base x 2, a
// row from 0.5 to 1.2 starts at 1.0, peaks at 2.4 and settles at 2.0.
struct PopCase {
  const char* type;
  // True for the types that stay hidden until StartAnim is called; the others enter by themselves
  // once delayTime has passed.
  bool onRequest;
  float delayTime;
  float from, peak;  // x base
  double peakAt;     // seconds after StartAnim (the timeline curve moves it off the step boundary)
  float peakSeen;    // how close a frame comes to the peak (x base): a frame may straddle it
  int endFrame;      // frames after StartAnim
  Vec2 waiting;      // scale (x base) while waiting for the entrance
};

TEST_F(AnimBehaviourTest, ZoomFamilyWaitsInvisibleThenPopsOntoItsBaseScale) {
  const PopCase cases[] = {
      {"TweenAnimZoom", false, 0.f, 0.5f, 1.2f, 0.3, 1e-4f, 18, {1.f, 1.f}},
      {"TweenAnimZoom", false, 0.5f, 0.5f, 1.2f, 0.3, 1e-4f, 18, {1.f, 1.f}},
      {"TweenAnimZoomIn", false, 0.f, 3.f, 0.6f, 0.3, 1e-4f, 18, {1.f, 1.f}},
      {"TweenAnimZoomFadeOut", false, 0.f, 0.5f, 1.2f, 0.3, 1e-4f, 18, {1.f, 1.f}},
      {"TweenAnimZoomSc", true, 0.f, 0.5f, 1.3f, 0.3, 1e-4f, 18, {0.5f, 0.5f}},
      {"TweenAnimZoomInSc", true, 0.f, 3.f, 0.6f, 0.3, 1e-4f, 18, {0.5f, 0.5f}},
      {"TweenLvupText", true, 0.f, 0.5f, 1.3f, 0.363, 0.03f, 21, {1.f, 1.f}},
  };
  // Unequal axes show that x and y are each scaled from their own base value.
  const Vec2 base{2.f, 3.f};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " delay " + std::to_string(c.delayTime));
    test::NewHeadlessWorld();
    auto& e = Engine::Get();
    GameObject* o = NewSprite("Pic", {0.f, 0.f}, base);
    // The long delayTimeWait holds back the fade of TweenAnimZoomFadeOut until well after the last
    // check, which still expects alpha 1.
    Behaviour* b = Attach(o, c.type, {{"delayTime", c.delayTime}, {"delayTimeWait", 5.f}});
    e.Step();  // the screen starts
    EXPECT_FLOAT_EQ(o->GetAlpha(), 0.f);
    EXPECT_EQ(o->localScale, (Vec2{base.x * c.waiting.x, base.y * c.waiting.y}));
    int waited;
    if (c.onRequest) {
      // A full second without a request proves that these types do not start alone. Alpha then
      // turns 1 inside StartAnim, before any further step.
      e.RunFrames(30);
      EXPECT_FLOAT_EQ(o->GetAlpha(), 0.f);
      // A cast to the wrong type gives null, so the row's own type decides which StartAnim runs.
      if (auto* z = dynamic_cast<TweenAnimZoomSc*>(b)) z->StartAnim();
      if (auto* z = dynamic_cast<TweenAnimZoomInSc*>(b)) z->StartAnim();
      if (auto* z = dynamic_cast<TweenLvupText*>(b)) z->StartAnim();
      EXPECT_FLOAT_EQ(o->GetAlpha(), 1.f);
    } else {
      waited = FramesUntil([&] { return o->GetAlpha() == 1.f; });
      // A delay of 0.5 s gives lround(15) = 15 frames. A delay of 0 would give 0, but the entrance
      // still takes one step, hence the minimum of 1.
      EXPECT_EQ(waited, std::max(1, static_cast<int>(std::lround(c.delayTime * 30))));
    }
    // Never seen at the waiting size: visible means already at the start size.
    EXPECT_EQ(o->localScale, (Vec2{base.x * c.from, base.y * c.from}));
    e.Step();
    EXPECT_NEAR(o->localScale.x, base.x * c.from, 0.01f * base.x);
    EXPECT_NEAR(o->localScale.y, base.y * c.from, 0.01f * base.y);
    // Starts at 1 because one step after the entrance has already been taken, so the loop ends
    // exactly endFrame steps after it.
    int frame = 1;
    float extreme = o->localScale.x;
    int extremeFrame = 1;
    // Types that start small overshoot above the base and those that start large dip below it, so
    // the search keeps the maximum or the minimum accordingly.
    bool grows = c.peak > c.from;
    for (; frame < c.endFrame; ++frame) {
      e.Step();
      float v = o->localScale.x;
      if (grows ? v > extreme : v < extreme) {
        extreme = v;
        // The loop counter goes up only after the body, so the step just taken is number frame +
        // 1. A peak at 0.3 s falls on step 9.
        extremeFrame = frame + 1;
      }
    }
    EXPECT_NEAR(extreme, base.x * c.peak, c.peakSeen * base.x);
    EXPECT_ABOUT_SECONDS(extremeFrame, c.peakAt);
    EXPECT_EQ(o->localScale, base);
    // Ten more frames show that the pop rests at the base scale and that nothing moves or hides it
    // afterwards.
    e.RunFrames(10);
    EXPECT_EQ(o->localScale, base);
    EXPECT_FLOAT_EQ(o->GetAlpha(), 1.f);
  }
}

TEST_F(AnimBehaviourTest, OnRequestPopReplaysFromItsFirstStep) {
  GameObject* o = NewSprite("TxtAnimNew", {}, {1.f, 1.f});
  auto* z = static_cast<TweenAnimZoomInSc*>(Attach(o, "TweenAnimZoomInSc"));
  auto& e = Engine::Get();
  e.Step();
  z->StartAnim();
  e.RunFrames(30);
  EXPECT_EQ(o->localScale, (Vec2{1.f, 1.f}));
  // The first run is over by now, at scale 1. The second request has to jump back to three times
  // the base instead of going on from where the object rests.
  z->StartAnim();
  e.Step();
  EXPECT_NEAR(o->localScale.x, 3.f, 0.01f);
}

TEST_F(AnimBehaviourTest, ZoomFadeOutIsGoneTwoPointOneSecondsAfterItsEntrance) {
  GameObject* o = NewSprite("Pic");
  Attach(o, "TweenAnimZoomFadeOut", {{"delayTime", 0.f}, {"delayTimeWait", 1.f}});
  auto& e = Engine::Get();
  e.Step();
  ASSERT_EQ(FramesUntil([&] { return o->GetAlpha() == 1.f; }), 1);  // the entrance
  // 48 frames are 18 for the pop and 30 for the wait. The fade takes the next 15: after 14 of them
  // something is still visible, and the last one, frame 63, reaches 0.
  e.RunFrames(48);  // pop 0.6 s + wait 1 s
  EXPECT_FLOAT_EQ(o->GetAlpha(), 1.f);
  e.RunFrames(14);
  EXPECT_GT(o->GetAlpha(), 0.f);
  e.Step();  // 2.1 s
  EXPECT_FLOAT_EQ(o->GetAlpha(), 0.f);
  EXPECT_EQ(Tween::RunningOn(o), 0);
}

TEST_F(AnimBehaviourTest, RightInShowsItsMessageBeforeSlidingInFromTheMarker) {
  auto& e = Engine::Get();
  NewSprite("AnimPointRightIn", {400.f, 0.f});
  GameObject* mes = NewSprite("Mes");
  GameObject* o = NewSprite("Pic", {100.f, 50.f});
  Attach(o, "TweenAnimRightIn", {{"delayTime", 2.f}, {"MesTexObjt", "Mes"}});
  e.Step();  // the screen starts
  EXPECT_FALSE(mes->activeSelf());
  EXPECT_FLOAT_EQ(o->GetAlpha(), 0.f);
  int shown = FramesUntil([&] { return mes->activeSelf(); });
  EXPECT_EQ(shown, 24);  // 0.8 s
  EXPECT_FLOAT_EQ(o->GetAlpha(), 0.f);
  // The second count goes on from where the first stopped, so the sum is measured from the start
  // of the screen: 24 frames to the message and 36 more to the sprite.
  EXPECT_EQ(shown + FramesUntil([&] { return o->GetAlpha() == 1.f; }), 60);  // 2 s after the start
  EXPECT_FLOAT_EQ(o->Position().x, 400.f);
  // The slide lasts 30 frames, from the marker's x of 400 to the sprite's own 100. Half way
  // through its time x is already 104.6875.
  e.RunFrames(15);
  // Half way on OutCubic is 87.5 % of the slide's clock, where the step's OutQuad is at 98.4 %.
  EXPECT_NEAR(o->Position().x, 400.f - 300.f * 0.984375f, 1e-2);
  e.RunFrames(15);
  EXPECT_FLOAT_EQ(o->Position().x, 100.f);
  EXPECT_FLOAT_EQ(o->Position().y, 50.f);
}

TEST_F(AnimBehaviourTest, RightInWithoutItsMarkerIsALayoutFault) {
  GameObject* o = NewSprite("Pic", {100.f, 50.f});
  Attach(o, "TweenAnimRightIn");
  Engine::Get().RunFrames(3);
  // The log has to name the missing marker, and no slide may be left running without a place to
  // start from.
  EXPECT_TRUE(Log::ContainsError("AnimPointRightIn"));
  EXPECT_EQ(Tween::RunningOn(o), 0);
}

// Frame numbers count from the start of a loop: the arrow is furthest out at frame 12 and back at
// 27, the pointer at 6 and 30.
struct NudgeCase {
  const char* type;
  bool vertical;
  float amount;
  int peakFrame, backFrame, period;
};

TEST_F(AnimBehaviourTest, ArrowAndPointerNudgeForEver) {
  for (auto c : {NudgeCase{"TweenArrowLR", false, 3.f, 12, 27, 27}, NudgeCase{"TweenPointer", true, 6.f, 6, 30, 30}}) {
    SCOPED_TRACE(c.type);
    test::NewHeadlessWorld();
    GameObject* o = NewSprite("Arrow", {100.f, 200.f});
    Attach(o, c.type);
    Engine::Get().Step();  // the screen starts
    // One lambda reads the axis that nudges and the other the axis that must stay put, both as
    // offsets from the starting position (100, 200).
    auto moved = [&] { return c.vertical ? o->Position().y - 200.f : o->Position().x - 100.f; };
    auto still = [&] { return c.vertical ? o->Position().x - 100.f : o->Position().y - 200.f; };
    for (int loop = 0; loop < 3; ++loop) {
      Engine::Get().RunFrames(c.peakFrame);
      EXPECT_FLOAT_EQ(moved(), c.amount) << "loop " << loop;
      Engine::Get().RunFrames(c.backFrame - c.peakFrame);
      EXPECT_NEAR(moved(), 0.f, 1e-4) << "loop " << loop;
      // Both rows return exactly at the end of their period, so zero frames remain here. A row
      // with a rest after the return would use them up, keeping the next loop aligned.
      Engine::Get().RunFrames(c.period - c.backFrame);
      EXPECT_EQ(still(), 0.f);
    }
    // Still one tween after three loops: repeating neither ends it nor piles up new ones.
    EXPECT_EQ(Tween::RunningOn(o), 1);
  }
}

TEST_F(AnimBehaviourTest, HomeMonBreathesAroundItsBaseScale) {
  GameObject* o = NewSprite("Mon", {0.f, 50.f});
  Attach(o, "TweenHomeMon", {{"baseScale", 2.f}, {"useDelayTime", false}});
  auto& e = Engine::Get();
  e.RunFrames(2);  // starts and moves at once
  EXPECT_LT(o->Position().y, 50.f);
  // The minima start above and the maxima below the expected scales, so the first frame sampled
  // replaces them.
  float minX = 9, maxX = 0, minY = 9, maxY = 0, lowest = 50;
  for (int k = 0; k < 84; ++k) {
    e.Step();
    minX = std::min(minX, o->localScale.x), maxX = std::max(maxX, o->localScale.x);
    minY = std::min(minY, o->localScale.y), maxY = std::max(maxY, o->localScale.y);
    lowest = std::min(lowest, o->Position().y);
  }
  // With base scale 2, x swells by at most 1 % to 2.02 while y shrinks by at most 1 % to 1.98;
  // neither crosses the base to the other side.
  EXPECT_FLOAT_EQ(minX, 2.f);
  EXPECT_FLOAT_EQ(maxX, 2.02f);
  EXPECT_FLOAT_EQ(minY, 1.98f);
  EXPECT_FLOAT_EQ(maxY, 2.f);
  EXPECT_FLOAT_EQ(lowest, 49.4f);
}

TEST_F(AnimBehaviourTest, HomeMonDrawsItsStartDelayInEveryCase) {
  auto& e = Engine::Get();
  e.Seed(7);
  int r1 = e.RandomRange(1, 49);
  int r2 = e.RandomRange(1, 49);
  // Seeding again replays the two draws just noted: MonA takes r1 and MonB r2. If MonA skipped its
  // draw because it has no delay, MonB would get r1 and move at the wrong frame.
  e.Seed(7);
  GameObject* a = NewSprite("MonA", {0.f, 50.f});
  Attach(a, "TweenHomeMon", {{"useDelayTime", false}});
  GameObject* b = NewSprite("MonB", {0.f, 50.f});
  Attach(b, "TweenHomeMon");  // draws after MonA's unused draw
  e.Step();
  // At 30 frames a second, r2 hundredths are r2 * 3 / 10 whole frames. A draw of 25 gives 75 / 10
  // = 7, and the movement shows on frame 8.
  int still = FramesUntil([&] { return b->Position().y != 50.f; });
  // Still for r2 / 100 s, moving on the frame after.
  EXPECT_EQ(still, r2 * 3 / 10 + 1) << "draws " << r1 << ", " << r2;
  EXPECT_NE(a->Position().y, 50.f);
}

TEST_F(AnimBehaviourTest, FadeInOutSpriteIsInvisibleAgainAfterThreePointSevenSeconds) {
  GameObject* o = NewSprite("Logo");
  o->sprite->color = {0.2f, 0.4f, 0.6f, 1.f};
  Attach(o, "TweenFadeInOut");
  auto& e = Engine::Get();
  e.Step();  // the screen starts
  EXPECT_EQ(o->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.f}));
  e.RunFrames(15);  // 0.5 s: the leading pause
  EXPECT_FLOAT_EQ(o->GetAlpha(), 0.f);
  e.RunFrames(60);  // 2.5 s
  EXPECT_FLOAT_EQ(o->GetAlpha(), 1.f);
  e.RunFrames(6);  // 2.7 s: the second pause
  EXPECT_FLOAT_EQ(o->GetAlpha(), 1.f);
  // The fade out runs from frame 81 to 111. Frame 110 must still show something, so an end one
  // frame early fails too.
  e.RunFrames(29);
  EXPECT_GT(o->GetAlpha(), 0.f);
  e.Step();  // 3.7 s
  EXPECT_EQ(o->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.f}));
  EXPECT_EQ(Tween::RunningOn(o), 0);
}

TEST_F(AnimBehaviourTest, FadeInOutBlinksBackAndForthForEver) {
  GameObject* o = NewSprite("Blink");
  // Starting from 0.8 rather than 1 shows that the blink returns to the object's own alpha.
  o->SetAlpha(0.8f);
  Attach(o, "FadeInOut");
  auto& e = Engine::Get();
  e.Step();  // the screen starts
  for (int round = 0; round < 3; ++round) {
    e.RunFrames(15);
    EXPECT_NEAR(o->GetAlpha(), 0.4f, 1e-4);  // InOutQuint is half way at half time
    e.RunFrames(15);
    EXPECT_FLOAT_EQ(o->GetAlpha(), 0.f);
    e.RunFrames(30);
    EXPECT_NEAR(o->GetAlpha(), 0.8f, 1e-6);
  }
  EXPECT_EQ(Tween::RunningOn(o), 1);
}

struct TextFade {
  int fps;
  float fadeSpeed;
  float showTime;
};

// A value of -1 means that the phase has not been reached yet.
struct TextFadeRun {
  int shownAt = -1, fadingAt = -1, doneAt = -1;  // frames after the start
};

TEST_F(AnimBehaviourTest, TextFadeStepsOncePerFrame) {
  auto run = [&](TextFade f) {
    test::NewHeadlessWorld();
    Engine::Get().SetTargetFrameRate(f.fps);
    GameObject* o = Engine::Get().CreatePersistentObject("Caption");
    o->SetText("タップしてね");
    auto* t = static_cast<TweenFadeInOutText*>(
        Attach(o, "TweenFadeInOutText", {{"fadeSpeed", f.fadeSpeed}, {"showTime", f.showTime}}));
    const Color tint = o->GetColor();
    TextFadeRun r;
    float lastAlpha = 0.f;
    // 400 steps leave ample room for the slowest run, which needs about 2 x 96 = 192.
    for (int k = 1; k <= 400; ++k) {
      Engine::Get().Step();
      float a = o->GetAlpha();
      // As checked here, alpha may not fall while faidCount is 0 nor rise once it is 2 or more; at
      // 3 the text is done.
      if (t->faidCount == 0) EXPECT_GE(a, lastAlpha);
      if (t->faidCount >= 2) EXPECT_LE(a, lastAlpha);
      lastAlpha = a;
      // The test for a negative value keeps the first frame only, and >= records a phase even if
      // the count were to pass it within one step.
      if (t->faidCount >= 1 && r.shownAt < 0) r.shownAt = k;
      if (t->faidCount >= 2 && r.fadingAt < 0) r.fadingAt = k;
      if (t->faidCount == 3 && r.doneAt < 0) r.doneAt = k;
    }
    EXPECT_EQ(t->faidCount, 3);
    EXPECT_LE(o->GetAlpha(), 0.f);
    EXPECT_EQ(o->GetColor().r, tint.r);
    return r;
  };
  // Steps that add up exactly in floats; each phase may run a step or two over.
  TextFadeRun base = run({30, 1.f / 32, 1.f});
  // Steps of 1/32 need 32 frames to go from 0 to 1.
  EXPECT_NEAR(base.shownAt, 32, 3);
  EXPECT_NEAR(base.fadingAt - base.shownAt, 32, 3);
  EXPECT_NEAR(base.doneAt - base.fadingAt, 32, 3);
  TextFadeRun slow = run({30, 1.f / 64, 1.f});
  // Half the step doubles the whole run, so the show time is counted down in steps of fadeSpeed as
  // well. Held for 30 frames of real time, the run would take about 158 frames instead of 192.
  EXPECT_NEAR(slow.doneAt, 2 * base.doneAt, 0.1 * base.doneAt);
  TextFadeRun fast = run({60, 1.f / 32, 1.f});
  EXPECT_EQ(fast.doneAt, base.doneAt);  // the same frames, so half the time at twice the rate
}

}  // namespace
}  // namespace kelbo
