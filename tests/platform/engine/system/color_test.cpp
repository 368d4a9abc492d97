/*
 * Checks the conversions between float colors and byte pixels in both directions, then the
 * arithmetic on float colors. Out-of-range values are clamped on conversion to bytes, while the
 * float arithmetic may leave the 0 to 1 range.
 */
#include "platform/engine/system/color.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(ColorTest, FloatChannelsRoundToTheNearestByteWithinRange) {
  struct Case {
    float value;
    std::uint8_t expected;
  };
  // The values sit around rounding edges: 0.998 * 255 is 254.49 and gives 254, 0.999 * 255 is
  // 254.745 and gives 255, and 0.5 * 255 is 127.5 and gives 128. NaN must give 0.
  const Case cases[] = {
      {-0.5f, 0},   {0.0f, 0},     {1.0f / 255.0f, 1}, {0.5f, 128}, {0.998f, 254},
      {0.999f, 255}, {1.0f, 255}, {7.0f, 255},         {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    Color32 pixel(Color(c.value, 0.0f, 1.0f, c.value));
    EXPECT_EQ(pixel.r, c.expected) << "value " << c.value;
    EXPECT_EQ(pixel.a, c.expected) << "value " << c.value;
    EXPECT_EQ(pixel.b, 255);
  }
}

TEST(ColorTest, EveryByteSurvivesTheTripThroughFloat) {
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    // Neighbouring channels get opposite values, so swapped channels would show.
    const Color32 pixel(byte, static_cast<std::uint8_t>(255 - v), byte, static_cast<std::uint8_t>(255 - v));
    EXPECT_FLOAT_EQ(Color(pixel).r, v / 255.0f);
    EXPECT_EQ(Color32(Color(pixel)), pixel);
  }
}

TEST(ColorTest, LerpClampsItsParameterAndLerpUnclampedDoesNot) {
  const Color from(0.0f, 0.25f, 0.5f, 1.0f);
  const Color to(1.0f, 0.75f, 0.5f, 0.0f);
  EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
  EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
  // At 2 the line is extended past its end: green is 0.25 + 2 * 0.5 = 1.25 and alpha is 1 - 2 =
  // -1.
  EXPECT_EQ(Color::LerpUnclamped(from, to, 2.0f), Color(2.0f, 1.25f, 0.5f, -1.0f));
}

TEST(ColorTest, DarkeningKeepsAlphaWhileScalingScalesEveryChannel) {
  const Color tint(0.5f, 1.0f, 0.25f, 0.5f);
  EXPECT_EQ(tint.RGBMultiplied(0.8f), Color(0.4f, 0.8f, 0.2f, 0.5f));
  EXPECT_EQ(tint * 0.8f, Color(0.4f, 0.8f, 0.2f, 0.4f));
}

}  // namespace
}  // namespace Engine
