/*
 * Checks that the landing and board screens make room for an advertising banner. Each test
 * measures elements in a running scene, publishes a banner area, lets one frame pass and measures
 * again. Controls must rise by exactly the banner's height and come back afterwards, while the
 * board image stays put.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui/layout_frame.h"
#include "platform/sdk/ads/banner_area.h"
#include "tests/landing/delivery/landing_scene.h"

namespace Tabula::Landing::Testing {
namespace {

// A banner strip of 320 x 50 dp at the bottom of a 540 x 1200 screen: 480 x 75 pixels.
constexpr Engine::Rect BottomBanner{30.0f, 0.0f, 480.0f, 75.0f};

class BannerClearanceTest : public ::testing::Test {
 protected:
  // The published area is global, so it is withdrawn even when a test stops early; otherwise the
  // next scene would start with a banner.
  ~BannerClearanceTest() override { Sdk::Ads::BannerArea::Publish(std::nullopt); }

  // Screen coordinates grow upwards from the bottom edge, where the banner lies, so y is the
  // element's lower edge.
  float Bottom(const std::string& path) { return Engine::UI::FrameOf(scene.Find(path)).ScreenRect().y; }

  LandingScene scene;
};

TEST_F(BannerClearanceTest, TheControlsOfBothScreensStayClearOfAShownBanner) {
  scene.Start();
  // The cases build on one another: the second script opens the board, and the third needs only a
  // frame because the board is still open. Reordering them would break the lookups.
  const struct {
    const char* control;
    const char* screenScript;
  } cases[] = {
      {"newProjectButton", "frames 1"},
      {"togglePanelButton", "click newProjectButton\nwait 0.5"},
      {"backButton", "frames 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    scene.Run(c.screenScript);
    const float without = Bottom(c.control);
    Sdk::Ads::BannerArea::Publish(BottomBanner);
    // The layout picks up the published area during a frame, so measuring without this one would
    // give the old position.
    scene.Run("frames 1");
    EXPECT_GE(Bottom(c.control), BottomBanner.height) << "above the banner";
    EXPECT_FLOAT_EQ(Bottom(c.control), without + BottomBanner.height) << "lifted by the banner's height only";
    Sdk::Ads::BannerArea::Publish(std::nullopt);
    scene.Run("frames 1");
    EXPECT_FLOAT_EQ(Bottom(c.control), without) << "back once the banner is gone";
  }
}

TEST_F(BannerClearanceTest, TheBoardItselfDoesNotMove) {
  scene.Start();
  // The wait lets the board finish opening, so the comparison is not disturbed by a screen still
  // settling.
  scene.Run("click newProjectButton\nwait 0.5");
  const auto board = Engine::UI::FrameOf(scene.Find("slateImage")).ScreenRect();
  Sdk::Ads::BannerArea::Publish(BottomBanner);
  scene.Run("frames 1");
  const auto lifted = Engine::UI::FrameOf(scene.Find("slateImage")).ScreenRect();
  EXPECT_FLOAT_EQ(lifted.y, board.y);
  EXPECT_FLOAT_EQ(lifted.height, board.height);
}

}  // namespace
}  // namespace Tabula::Landing::Testing
