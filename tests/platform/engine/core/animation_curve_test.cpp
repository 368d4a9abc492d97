#include "platform/engine/core/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/system/exceptions.h"

namespace Engine {
namespace {

// The tweeners' default: value 0 leaving at slope 1, value 1 arriving at slope 1.
AnimationCurve IdentityCurve() { return AnimationCurve{{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}; }

TEST(AnimationCurveTest, DefaultTwoKeyCurveIsTheIdentityAndClampsOutside) {
  const AnimationCurve curve = IdentityCurve();
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    EXPECT_NEAR(curve.Evaluate(t), t, 1e-6f) << "t = " << t;
  }
  // Past the ends the value holds instead of following the end slopes.
  EXPECT_EQ(curve.Evaluate(-0.5f), 0.0f);
  EXPECT_EQ(curve.Evaluate(2.0f), 1.0f);
}

TEST(AnimationCurveTest, ThreeKeysFollowHermiteSegmentsScaledByTheirSpan) {
  // Given out of order; the first segment spans 2 s, so its slopes count double.
  const AnimationCurve curve{{2.0f, 1.0f, -1.0f, 0.5f}, {0.0f, 0.0f, 0.0f, 2.0f}, {3.0f, -1.0f, 4.0f, 0.0f}};
  ASSERT_EQ(curve.length(), 3u);
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  EXPECT_EQ(curve.keys()[2].time, 3.0f);

  // Hand-worked h00·v0 + h10·span·out0 + h01·v1 + h11·span·in1.
  const struct {
    float time;
    float expected;
  } cases[] = {
      {-1.0f, 0.0f},   {0.0f, 0.0f},  {0.5f, 0.8125f},     {1.0f, 1.25f}, {2.0f, 1.0f},
      {2.5f, -0.4375f}, {2.75f, -1.2265625f}, {3.0f, -1.0f}, {9.0f, -1.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f) << "time = " << c.time;
}

TEST(AnimationCurveTest, SingleKeyIsConstantAndNoKeysIsZero) {
  const AnimationCurve single{{0.5f, 3.0f, 1.0f, 1.0f}};
  for (float time : {-10.0f, 0.5f, 10.0f}) EXPECT_EQ(single.Evaluate(time), 3.0f) << "time = " << time;
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
  AnimationCurve curve = IdentityCurve();
  EXPECT_EQ(curve.AddKey({0.5f, 2.0f, 0.0f, 0.0f}), 1u);
  EXPECT_EQ(curve.AddKey({1.0f, 5.0f, 0.0f, 0.0f}), 3u);
  EXPECT_EQ(curve.AddKey({-1.0f, 7.0f, 0.0f, 0.0f}), 0u);
  EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
  EXPECT_EQ(curve.Evaluate(-3.0f), 7.0f);
  // Of the two keys at time 1 the later one holds past the end.
  EXPECT_EQ(curve.Evaluate(1.5f), 5.0f);
  // The earlier key at time 1 still ends the segment before it: from the flat key of value 2 down to
  // the key of value 1 arriving at slope 1.
  EXPECT_NEAR(curve.Evaluate(0.75f), 1.4375f, 1e-6f);
}

TEST(AnimationCurveTest, RefusesKeysWithoutATimeAndPassesNanTimeThrough) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {nan, 1.0f, 0.0f, 0.0f}}), ArgumentException);
  AnimationCurve curve = IdentityCurve();
  EXPECT_THROW(curve.AddKey({nan, 1.0f, 0.0f, 0.0f}), ArgumentException);
  EXPECT_EQ(curve.length(), 2u);
  EXPECT_TRUE(std::isnan(curve.Evaluate(nan)));
}

}  // namespace
}  // namespace Engine
