// What the screen looks like through the headless driver's screenshots, at a phone's full size:
// empty, with a few drawings, and with more than fit.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/ui/layout_frame.h"
#include "tests/landing/delivery/landing_scene.h"
#include "tests/support/picture.h"

namespace Tabula::Landing::Testing {
namespace {

using Orvane::Testing::Rgb;
using Orvane::Testing::Picture;

// Gives the midpoint in screen pixels, where y grows upwards and a rect's top edge is therefore y
// + height. A rect at (100, 200) sized 50 by 20 gives (125, 210).
Engine::Vector2 Centre(const Engine::GameObject& object) {
  const Engine::Rect rect = Engine::UI::FrameOf(object).ScreenRect();
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

// Both colours are compared exactly, with no tolerance, so a restyled background or card frame has
// to be changed here too.
constexpr Rgb Paper{250, 250, 252};
constexpr Rgb Page{255, 255, 255};

TEST(LandingScreenshotsTest, TheHintTheTilesAndTheirClippingShowWhereTheyShould) {
  const SceneOptions phone{.width = 1080, .height = 2400};
  {
    // The inner scope destroys the empty scene before the filled one is constructed, so the two
    // never exist together.
    LandingScene scene(phone);
    scene.Start();
    scene.Run("screenshot empty.png");
    const auto empty = Picture::Read(scene.outDir() / "empty.png");
    EXPECT_NE(empty.At(Centre(scene.Find("emptyContentHint/picture"))), Paper) << "the hint's picture";
    EXPECT_NE(empty.At(Centre(scene.Find("newProjectButton"))), Paper);
  }
  LandingScene scene(phone);
  scene.store.Add({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  scene.Start();
  scene.Run("screenshot many.png");
  const auto many = Picture::Read(scene.outDir() / "many.png");
  const Engine::Rect card = Engine::UI::FrameOf(scene.Find("itemContainer/#0/openButton")).ScreenRect();
  EXPECT_EQ(many.At({card.x + 4.0f, card.y + card.height / 2.0f}), Page) << "the card's frame";
  EXPECT_EQ(many.At(Centre(scene.Find("itemContainer/#1/openButton/thumbnail"))), (Rgb{40, 0, 0}))
      << "the second drawing's thumbnail";
  EXPECT_EQ(many.At({card.x + 40.0f, card.y + card.height + 40.0f}), Paper) << "above the list";

  // Scrolled up a little, the first card shows only as far as the viewport's top edge.
  scene.Run(
      "down 540 1000\nframes 1\nmove 540 1060\nframes 1\nmove 540 1120\nframes 1\nframes 1\nup\nframes 1\n"
      "screenshot scrolled.png");
  const auto scrolled = Picture::Read(scene.outDir() / "scrolled.png");
  const Engine::Rect viewport = Engine::UI::FrameOf(scene.Find("projectsScroll")).ScreenRect();
  // With y growing upwards, the top edge is the larger y, and a point at top + 10 lies outside the
  // viewport.
  const float top = viewport.y + viewport.height;
  const Engine::Rect moved = Engine::UI::FrameOf(scene.Find("itemContainer/#0/openButton")).ScreenRect();
  // The card must cross the edge by more than 20 pixels on either side. Both samples below, 10
  // pixels above and 10 below the edge, then lie inside the card's own rect, so Paper at the upper
  // one can only come from clipping.
  ASSERT_GT(moved.y + moved.height, top + 20.0f) << "dragged past the top";
  ASSERT_LT(moved.y, top - 20.0f) << "not all of it";
  EXPECT_EQ(scrolled.At({moved.x + 4.0f, top + 10.0f}), Paper) << "clipped";
  EXPECT_EQ(scrolled.At({moved.x + 4.0f, top - 10.0f}), Page) << "inside the viewport";
}

}  // namespace
}  // namespace Tabula::Landing::Testing
