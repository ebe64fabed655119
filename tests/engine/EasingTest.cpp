/*
 * Checks the easing curves against values worked out by hand, then samples each one for exact
 * ends, clamping outside 0 to 1 and a course that never falls.
 */
#include <gtest/gtest.h>

#include "engine/Easing.h"

namespace kelbo {
namespace {

struct CurvePoint {
  Ease ease;
  double t;
  double expected;
};

TEST(Easing, StandardCurvesAtKnownPoints) {
  // The second half of an in-out curve mirrors the first: InOutQuart at 0.75 is 1 - 8 * 0.25^4 =
  // 0.96875.
  const CurvePoint points[] = {
      {Ease::Linear, 0.3, 0.3},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutQuart, 0.25, 0.03125},   // 8 t^4
      {Ease::InOutQuart, 0.75, 0.96875},
      {Ease::InOutQuint, 0.25, 0.015625},  // 16 t^5
      {Ease::InOutQuint, 0.75, 0.984375},
      {Ease::InExpo, 0.5, 0.03125},        // 2^(10 (t - 1))
  };
  for (const auto& p : points)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-12) << EaseName(p.ease) << " at " << p.t;
}

TEST(Easing, EveryCurveIsExactAtItsEndsMonotonicAndClamped) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InExpo}) {
    SCOPED_TRACE(EaseName(e));
    // The bare InExpo formula gives 2^-10 at 0, about 0.001, so an exact 0 needs its own case.
    EXPECT_EQ(EaseValue(e, 0.0), 0.0);
    EXPECT_EQ(EaseValue(e, 1.0), 1.0);
    EXPECT_EQ(EaseValue(e, -0.5), 0.0);
    EXPECT_EQ(EaseValue(e, 1.5), 1.0);
    double prev = 0.0;
    for (int i = 1; i <= 1000; ++i) {
      double v = EaseValue(e, i / 1000.0);
      ASSERT_GE(v, prev) << "at " << i / 1000.0;
      ASSERT_LE(v, 1.0);
      prev = v;
    }
  }
}

}  // namespace
}  // namespace kelbo
