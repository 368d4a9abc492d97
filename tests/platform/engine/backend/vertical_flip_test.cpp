/*
 * Checks the conversion between coordinates that start at the bottom left and those that start at
 * the top left, for a height of 100. Rectangles, points and pixel rows each follow a slightly
 * different formula.
 */
#include "platform/engine/backend/render/vertical_flip.h"

#include <gtest/gtest.h>

namespace Engine::Backend {
namespace {

TEST(VerticalFlipTest, MovesRectanglesToTheTopLeftOrigin) {
  const VerticalFlip flip(100);
  struct Case {
    Rect rect;
    SDL_FRect expected;
  };
  // The new y is 100 - y - height, because the origin moves to the rectangle's other edge: 100 -
  // 40.5 - 9 = 50.5.
  for (const auto& [rect, expected] : {
           Case{{0, 0, 10, 5}, {0, 95, 10, 5}},        // bottom edge stays at the bottom
           Case{{3, 95, 4, 5}, {3, 0, 4, 5}},          // top edge at the top
           Case{{0, 0, 40, 100}, {0, 0, 40, 100}},     // full height
           Case{{-2, 40.5f, 8, 9}, {-2, 50.5f, 8, 9}},  // fractions and negative x kept
       }) {
    const SDL_FRect flipped = flip.ToTopLeft(rect);
    EXPECT_FLOAT_EQ(flipped.x, expected.x);
    EXPECT_FLOAT_EQ(flipped.y, expected.y);
    EXPECT_FLOAT_EQ(flipped.w, expected.w);
    EXPECT_FLOAT_EQ(flipped.h, expected.h);
  }
}

TEST(VerticalFlipTest, PointsAndRowsGoBothWays) {
  const VerticalFlip flip(100);
  const SDL_FPoint topLeft = flip.ToTopLeft(Vector2{7, 30});
  EXPECT_FLOAT_EQ(topLeft.x, 7);
  EXPECT_FLOAT_EQ(topLeft.y, 70);
  EXPECT_EQ(flip.ToBottomLeft(topLeft), (Vector2{7, 30}));
  EXPECT_EQ(flip.ToBottomLeft({0, 0}), (Vector2{0, 100}));
  // Rows are indices from 0 to 99, so row 0 becomes 99, while the point at y 0 becomes 100.
  EXPECT_EQ(flip.Row(0), 99);
  EXPECT_EQ(flip.Row(99), 0);
  EXPECT_EQ(flip.Row(flip.Row(42)), 42);
}

}  // namespace
}  // namespace Engine::Backend
