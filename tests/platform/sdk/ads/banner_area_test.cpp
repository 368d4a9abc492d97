/*
 * Checks that a published banner rectangle becomes an inset at the screen edge it touches, and
 * none without a banner or away from both edges.
 */
#include "platform/sdk/ads/banner_area.h"

#include <gtest/gtest.h>

#include "platform/engine/input/screen.h"

namespace Sdk::Ads {
namespace {

TEST(BannerAreaTest, ABannerReachesInFromTheEdgeItTouches) {
  // With a height of 1200, the banner at 1125 + 75 just touches the top.
  Engine::Screen::SetSize(540, 1200);
  const struct {
    const char* where;
    std::optional<Engine::Rect> banner;
    BannerInsets expected;
  } cases[] = {
      {"none", std::nullopt, {}},
      {"bottom", Engine::Rect{30.0f, 0.0f, 480.0f, 75.0f}, {75.0f, 0.0f}},
      {"top", Engine::Rect{30.0f, 1125.0f, 480.0f, 75.0f}, {0.0f, 75.0f}},
      {"centre", Engine::Rect{30.0f, 560.0f, 480.0f, 75.0f}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    BannerArea::Publish(c.banner);
    EXPECT_EQ(BannerArea::Insets(), c.expected);
  }
  // The area is shared state, so it is cleared for later tests.
  BannerArea::Publish(std::nullopt);
}

}  // namespace
}  // namespace Sdk::Ads
