/*
 * Checks how a board of a given pixel size is laid into a screen area and how a screen point
 * becomes a board position. One test covers equal sizes, where points pass through unchanged; the
 * other runs a table of sizes that need scaling, centring or both.
 */
#include "src/board/board_fit.h"

#include <gtest/gtest.h>

namespace Tabula::Slate::Delivery {
namespace {

using Engine::Rect;
using Engine::Vector2;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

TEST(BoardFitTest, ABoardOfTheAreasSizeCoversItAndAScreenPointIsItsBoardPositionAsItIs) {
  const BoardFit fit(1080, 2400, {0.0f, 0.0f, 1080.0f, 2400.0f});
  ExpectRect(fit.Shown(), {0.0f, 0.0f, 1080.0f, 2400.0f});
  EXPECT_TRUE(fit.Fills());
  // The point at (-3.5, 2500) lies off the board and must come back as it is, so nothing is
  // clamped here.
  for (const Vector2 point : {Vector2{0.0f, 0.0f}, Vector2{100.5f, 150.25f}, Vector2{1079.9f, 2399.99f},
                              Vector2{-3.5f, 2500.0f}, Vector2{333.333f, 777.777f}})
    EXPECT_EQ(fit.BoardPoint(point), point) << point.ToString();
  // An area that the layout's arithmetic left a hair off whole pixels is still the board's size.
  EXPECT_EQ(BoardFit(540, 1200, {0.0f, 0.0f, 539.99994f, 1200.0001f}).BoardPoint({12.75f, 34.5f}),
            (Vector2{12.75f, 34.5f}));
}

TEST(BoardFitTest, AnotherSizeShowsAsLargeAsFitsCentredAndPointsMapIntoIt) {
  struct Case {
    const char* what;
    int width, height;
    Rect area;
    Rect shown;
    Vector2 screen, board;
  };
  // The 20 by 80 board in a 40 by 40 area takes the smaller ratio, 40 / 80 = 0.5, and shows 10
  // wide. The 30 left over put 15 on the left, so screen x 16 is (16 - 15) / 0.5 = 2.
  const Case cases[] = {
      {"twice the screen: half scale, no bands", 1080, 2400, {0, 0, 540, 1200}, {0, 0, 540, 1200}, {200, 700}, {400, 1400}},
      {"as wide, half as tall: bands above and below", 540, 600, {0, 0, 540, 1200}, {0, 300, 540, 600}, {270, 301}, {270, 1}},
      {"taller: bands left and right", 20, 80, {0, 0, 40, 40}, {15, 0, 10, 40}, {16, 20}, {2, 40}},
      {"smaller: grows to the width", 10, 10, {0, 0, 40, 60}, {0, 10, 40, 40}, {20, 30}, {5, 5}},
      {"an odd band rounds down", 10, 20, {0, 0, 21, 20}, {5, 0, 10, 20}, {6, 1}, {1, 1}},
      {"an area away from the origin", 100, 100, {10, 20, 50, 100}, {10, 45, 50, 50}, {35, 70}, {50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BoardFit fit(c.width, c.height, c.area);
    ExpectRect(fit.Shown(), c.shown);
    EXPECT_EQ(fit.BoardPoint(c.screen), c.board);
    // True for the first case alone; the others leave a band in one direction.
    EXPECT_EQ(fit.Fills(), c.shown.width == c.area.width && c.shown.height == c.area.height);
  }
}

}  // namespace
}  // namespace Tabula::Slate::Delivery
