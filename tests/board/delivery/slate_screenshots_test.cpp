// What the screen looks like through the headless driver's screenshots: the board under the open
// and the closed panel, and the colour picker over it.
#include <gtest/gtest.h>

#include "platform/engine/ui/rect_transform.h"
#include "tests/board/delivery/slate_scene.h"
#include "tests/support/picture.h"

namespace Tabula::Slate::Testing {
namespace {

using Orvane::Testing::Rgb;
using Orvane::Testing::Picture;

constexpr Rgb Board{255, 255, 255};
constexpr Rgb Paper{250, 250, 252};

TEST(SlateScreenshotsTest, ThePanelCoversTheFootOfTheBoardOnlyWhileOpenAndThePickerDimsTheScreen) {
  SlateScene scene;
  scene.OpenNewDrawing();
  scene.Run(
      "wait 0.5\nscreenshot open.png\nclick togglePanelButton\nwait 0.5\nscreenshot closed.png\n"
      "click togglePanelButton\nwait 0.5\nclick colorButton\nframes 2\nscreenshot picker.png\n");

  const auto open = Picture::Read(scene.outDir() / "open.png");
  EXPECT_EQ(open.At(270, 1000), Board);
  EXPECT_EQ(open.At(5, 5), Paper) << "the panel's foot";
  EXPECT_EQ(open.At(5, 200), Paper) << "the panel's top";
  EXPECT_NE(open.At(270, 236), Board) << "the handle above it";

  const auto closed = Picture::Read(scene.outDir() / "closed.png");
  EXPECT_EQ(closed.At(5, 30), Board) << "above the panel's shadow";
  EXPECT_EQ(closed.At(5, 200), Board);
  EXPECT_EQ(closed.At(220, 5), Paper) << "the handle at the foot of the screen";

  const auto picker = Picture::Read(scene.outDir() / "picker.png");
  const Engine::Vector2 centre = scene.CentreOf("colorWheel");
  const Rgb middle = picker.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(middle.r + middle.g + middle.b, 3 * 235) << "white at the wheel's centre: " << middle;
  // The ring round the wheel shows the pen's colour, black.
  const float radius = scene.Find("colorWheel").GetComponent<Engine::UI::RectTransform>()->rect().width / 4.0f;
  EXPECT_EQ(picker.At(static_cast<int>(centre.x - radius - 3.0f), static_cast<int>(centre.y)), (Rgb{0, 0, 0}));
  const Rgb dimmed = picker.At(5, 1195);
  EXPECT_LT(dimmed.r, 160) << "the board behind the picker is dimmed";
}

}  // namespace
}  // namespace Tabula::Slate::Testing
