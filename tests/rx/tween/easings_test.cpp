/*
 * Checks easing functions against fixed numbers, then the helpers that apply them to ranges and
 * vectors. One table pairs easings with their progress at five times, and a single loop compares
 * them. Separate tests cover the exact end values of the Expo family and the extremes of the Back
 * family, which a fine scan finds. The rest feed easings into InOut, FromTo and FromDist and
 * compare the results with hand-computed values.
 */
#include "src/rx/tween/easings.h"

#include <gtest/gtest.h>

#include <array>

namespace Orvane::Utils::easings {
namespace {

using Engine::Vector3;
using Engine::Vector4;

struct EasingCase {
  const char* name;
  float (*easing)(float);
  // Progress at t = 0, 0.25, 0.5, 0.75 and 1, worked out by hand from each formula in single precision.
  std::array<float, 5> expected;
};

// The expected array in EasingCase is indexed in step with this one, so a changed, added or moved
// time needs the same change in every row of the table.
constexpr std::array<float, 5> Times = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// Many rows can be checked against each other. Out mirrors In: BackOut(0.25) = 1 - BackIn(0.75) =
// 1 - 0.18259025 = 0.81740975. InOut runs In at double speed and half height: QuadInOut(0.25) =
// QuadIn(0.5) / 2 = 0.125. BackInOut departs from that, with about -0.0997 at 0.25 where half of
// BackIn(0.5) would be about -0.0438.
const EasingCase EasingCases[] = {
    {"Linear", &Easings::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {"QuadIn", &Easings::QuadIn, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {"QuadOut", &Easings::QuadOut, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {"CubicIn", &Easings::CubicIn, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {"CubicOut", &Easings::CubicOut, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {"QuartIn", &Easings::QuartIn, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {"QuartOut", &Easings::QuartOut, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {"QuintIn", &Easings::QuintIn, {0.0f, 0.0009765625f, 0.03125f, 0.2373046875f, 1.0f}},
    {"QuintOut", &Easings::QuintOut, {0.0f, 0.7626953125f, 0.96875f, 0.9990234375f, 1.0f}},
    {"SineIn", &Easings::SineIn, {0.0f, 0.07612050f, 0.29289323f, 0.61731660f, 1.0f}},
    {"SineOut", &Easings::SineOut, {0.0f, 0.38268346f, 0.70710677f, 0.92387950f, 1.0f}},
    {"ExpoIn", &Easings::ExpoIn, {0.0009765625f, 0.00552427163f, 0.03125f, 0.17677669f, 1.0f}},
    {"ExpoOut", &Easings::ExpoOut, {0.0f, 0.82322329f, 0.96875f, 0.99447572f, 0.9990234375f}},
    {"CircIn", &Easings::CircIn, {0.0f, 0.03175414f, 0.13397461f, 0.33856219f, 1.0f}},
    {"CircOut", &Easings::CircOut, {0.0f, 0.66143781f, 0.86602539f, 0.96824586f, 1.0f}},
    {"BackIn", &Easings::BackIn, {0.0f, -0.06413656f, -0.08769751f, 0.18259025f, 1.0f}},
    {"BackOut", &Easings::BackOut, {0.0f, 0.81740975f, 1.08769751f, 1.06413651f, 1.0f}},
    {"BackInOut", &Easings::BackInOut, {0.0f, -0.09968184f, 0.5f, 1.09968185f, 1.0f}},
    {"QuadInOut", &Easings::QuadInOut, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {"CubicInOut", &Easings::CubicInOut, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {"QuartInOut", &Easings::QuartInOut, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {"QuintInOut", &Easings::QuintInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {"SineInOut", &Easings::SineInOut, {0.0f, 0.14644662f, 0.5f, 0.85355341f, 1.0f}},
    {"ExpoInOut", &Easings::ExpoInOut, {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.99951171875f}},
    {"CircInOut", &Easings::CircInOut, {0.0f, 0.06698731f, 0.5f, 0.93301272f, 1.0f}},
};

TEST(EasingsTest, EveryEasingMatchesItsFormulaAtQuarterSteps) {
  for (const EasingCase& c : EasingCases) {
    for (std::size_t i = 0; i < Times.size(); ++i) {
      EXPECT_NEAR(c.easing(Times[i]), c.expected[i], 2e-7f) << c.name << " at t = " << Times[i];
    }
  }
}

// Powers of two are exact in a float, so plain equality works here. ExpoInOut starts at half of
// ExpoIn(0), which is 2^-11. Code that needs exactly 0 and 1 at the two ends cannot count on this
// family.
TEST(EasingsTest, ExpoMissesBothEndPointsByTwoToTheMinusTen) {
  EXPECT_EQ(Easings::ExpoIn(0.0f), 0.0009765625f);
  EXPECT_EQ(Easings::ExpoOut(1.0f), 0.99902344f);
  EXPECT_EQ(Easings::ExpoInOut(0.0f), 0.00048828125f);
}

// Scans 0..1 finely for the extreme of an easing.
struct Extreme {
  float t;
  float value;
};

// The comparison gets the candidate first and the best so far second, and has to be strict for the
// earliest of equal samples to win. The 0.001 step is five times finer than the 0.005 tolerance
// used on t.
template <typename Better>
Extreme Scan(float (*easing)(float), Better better) {
  Extreme best{0.0f, easing(0.0f)};
  for (int i = 1; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    if (better(easing(t), best.value)) best = {t, easing(t)};
  }
  return best;
}

TEST(EasingsTest, BackDipsBelowZeroAndOvershootsOne) {
  const Extreme low = Scan(&Easings::BackIn, [](float a, float b) { return a < b; });
  EXPECT_NEAR(low.t, 0.42f, 0.005f);
  EXPECT_NEAR(low.value, -0.1f, 0.0005f);

  const Extreme high = Scan(&Easings::BackOut, [](float a, float b) { return a > b; });
  EXPECT_NEAR(high.t, 0.58f, 0.005f);
  EXPECT_NEAR(high.value, 1.1f, 0.0005f);
  EXPECT_NEAR(Easings::BackOut(1.0f), 1.0f, 1e-6f);
}

TEST(EasingsTest, InOutSplitsTimeAndProgressAtTheGivenMidpoint) {
  // Linear halves joined at (0.25, 0.75): steep first, shallow after.
  const struct {
    float t;
    float expected;
  } cases[] = {{0.0f, 0.0f}, {0.125f, 0.375f}, {0.25f, 0.75f}, {0.625f, 0.875f}, {1.0f, 1.0f}};
  // At t = 0.625 the second part is (0.625 - 0.25) / 0.75 = 0.5 through, which gives 0.75 + 0.5 *
  // 0.25 = 0.875.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Easings::InOut(0.25f, 0.75f, c.t, Easings::Linear, Easings::Linear), c.expected)
        << "t = " << c.t;
  }
  // The two-easing form splits at one half and takes each half's easing.
  EXPECT_FLOAT_EQ(Easings::InOut(0.25f, Easings::QuadIn, Easings::Linear), 0.125f);
  EXPECT_FLOAT_EQ(Easings::InOut(0.75f, Easings::Linear, Easings::QuadIn), 0.625f);
}

TEST(EasingsTest, FromToAndFromDistClampTimeBeforeEasing) {
  const struct {
    float t;
    float fromTo;    // from 2 to 6 with QuadIn
    float fromDist;  // from 2 by -4 with QuadIn
  } cases[] = {{-1.0f, 2.0f, 2.0f}, {0.5f, 3.0f, 1.0f}, {1.0f, 6.0f, -2.0f}, {1.5f, 6.0f, -2.0f}};
  // At t = 0.5 QuadIn gives 0.25, hence 2 + 4 * 0.25 = 3 and 2 - 4 * 0.25 = 1. Without the clamp,
  // t = -1 would square to 1 and land on the far end instead of the start.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Easings::FromTo(2.0f, 6.0f, c.t, Easings::QuadIn), c.fromTo) << "t = " << c.t;
    EXPECT_FLOAT_EQ(Easings::FromDist(2.0f, -4.0f, c.t, Easings::QuadIn), c.fromDist) << "t = " << c.t;
  }
  // Any callable serves as the easing; the unclamped easing result still passes through.
  EXPECT_FLOAT_EQ(Easings::FromTo(0.0f, 10.0f, 0.5f, [](float t) { return 2.0f * t + 1.0f; }), 20.0f);
}

TEST(EasingsTest, VectorFormsEaseEveryComponentWithOneProgress) {
  const Vector3 a3{0.0f, 10.0f, -2.0f};
  const Vector3 b3{4.0f, 20.0f, 2.0f};
  EXPECT_EQ(Easings::FromTo(a3, b3, 0.5f, Easings::QuadIn), (Vector3{1.0f, 12.5f, -1.0f}));
  EXPECT_EQ(Easings::FromTo(a3, b3, 1.5f, Easings::QuadIn), b3);
  EXPECT_EQ(Easings::FromTo(a3, b3, -0.5f, Easings::QuadIn), a3);
  // The second vector is read as a distance here, so y is 10 + 20 * 0.25 = 15 where FromTo gave 10
  // + (20 - 10) * 0.25 = 12.5.
  EXPECT_EQ(Easings::FromDist(a3, b3, 0.5f, Easings::QuadIn), (Vector3{1.0f, 15.0f, -1.5f}));

  const Vector4 a4{0.75f, 0.25f, 0.25f, 1.0f};
  const Vector4 b4{0.25f, 0.5f, 0.75f, 0.0f};
  EXPECT_EQ(Easings::FromTo(a4, b4, 0.5f, Easings::Linear), (Vector4{0.5f, 0.375f, 0.5f, 0.5f}));
  EXPECT_EQ(Easings::FromTo(a4, b4, 2.0f, Easings::Linear), b4);
  EXPECT_EQ(Easings::FromDist(a4, Vector4{1.0f, -1.0f, 2.0f, -2.0f}, 0.5f, Easings::QuadIn),
            (Vector4{1.0f, 0.0f, 0.75f, 0.5f}));
}

}  // namespace
}  // namespace Orvane::Utils::easings
