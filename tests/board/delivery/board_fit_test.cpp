/*
 * Checks how a board's picture is laid on a surface: unchanged when the sizes match, otherwise
 * scaled evenly to fit inside and centred on the background colour. The scaled boards are of one
 * colour, so an expected rectangle is enough to tell what a pixel must be. Pixels run row by row
 * from the bottom, with (x, y) at y * width + x.
 */
#include "src/board/delivery/board_fit.h"
#include "tests/board/pixels.h"

#include <gtest/gtest.h>

namespace Tabula::Slate::Delivery {
namespace {

using Engine::Color32;
using Testing::White;

constexpr Color32 Blue{0, 0, 200, 255};

std::shared_ptr<Engine::Texture2D> Board(int width, int height, Color32 color) {
  auto board = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
  board->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(width) * height, color));
  board->Apply();
  return board;
}

TEST(BoardFitTest, ABoardOfTheSurfacesSizeComesAsItIs) {
  auto board = Board(3, 2, White);
  // One odd pixel in a corner shows up a flipped or shifted copy.
  board->SetPixel(2, 1, Blue);
  EXPECT_EQ(FitBoard(*board, 3, 2, White), board->GetPixels32());
}

TEST(BoardFitTest, AnotherSizeIsScaledToFitInsideCentredOnTheBackground) {
  struct Case {
    const char* what;
    int boardWidth, boardHeight, width, height;
    int left, bottom, fittedWidth, fittedHeight;
  };
  // The scale is the smaller of the two side ratios: for 20 x 80 into 40 x 40 that is min(2, 0.5),
  // so 10 x 40 with 30 / 2 = 15 on the left. In the last case 21 - 10 = 11 is split into 5 and 6.
  const Case cases[] = {
      {"taller: fits the height", 20, 80, 40, 40, 15, 0, 10, 40},
      {"wider: fits the width", 80, 20, 40, 40, 0, 15, 40, 10},
      {"smaller: grows to the width", 10, 10, 40, 60, 0, 10, 40, 40},
      {"a phone of another shape", 1440, 3200, 108, 240, 0, 0, 108, 240},
      {"an odd margin rounds down", 10, 20, 21, 20, 5, 0, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pixels = FitBoard(*Board(c.boardWidth, c.boardHeight, Blue), c.width, c.height, White);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.width * c.height));
    // Counted so that a bad fit gives one failure per case, not one per pixel.
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const bool inside = x >= c.left && x < c.left + c.fittedWidth && y >= c.bottom && y < c.bottom + c.fittedHeight;
        wrong += pixels[static_cast<std::size_t>(y * c.width + x)] == (inside ? Blue : White) ? 0 : 1;
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace Tabula::Slate::Delivery
