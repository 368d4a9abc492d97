#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/texture/texture2d.h"
#include "src/board/brushes/chalk_brush.h"
#include "src/board/brushes/pen_brush.h"
#include "tests/board/pixels.h"

namespace Tabula::Slate::Delivery {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Texture2D;
using Engine::Vector2;
using Testing::Difference;
using Testing::Disc;
using Testing::Painted;
using Testing::PixelAt;
using Testing::PixelSet;
using Testing::Rectangle;
using Testing::Union;

const Color Black(0, 0, 0, 1);

// A white board of its own and a brush on it, fed samples as the surface feeds them.
class BrushTest : public ::testing::Test {
 protected:
  template <typename Brush>
  void Make(int thickness, Color color = Black) {
    brush = std::make_unique<Brush>(thickness, color, board);
  }

  void Samples(std::initializer_list<Vector2> samples) {
    for (Vector2 sample : samples) brush->Execute(sample);
  }

  PixelSet PaintedPixels() const { return Painted(*board); }

  std::shared_ptr<Texture2D> board = [] {
    auto texture = std::make_shared<Texture2D>(300, 300, Engine::TextureFormat::RGB24, false);
    Testing::FillWhite(*texture);
    return texture;
  }();
  std::unique_ptr<IBrush> brush;
};

TEST_F(BrushTest, ThinPenFromTenToThirtyPaintsColumnsNineToNineteenOfRowsNineToEleven) {
  Make<PenBrush>(2);
  Samples({{10, 10}, {30, 10}});
  // Discs at x = 10, 11, 12, 13, 14, 16, 18; the half-piece from the midpoint x = 20 on waits for a sample.
  EXPECT_EQ(Difference(PaintedPixels(), Rectangle(9, 9, 19, 11)), "");
  EXPECT_EQ(board->DirtyRows(), (Texture2D::RowRange{9, 11}));
}

TEST_F(BrushTest, EveryExecuteMakesItsPaintVisible) {
  Make<PenBrush>(2);
  for (Vector2 sample : {Vector2{10, 10}, Vector2{30, 10}, Vector2{30, 10}}) {
    const auto before = board->Version();
    brush->Execute(sample);
    EXPECT_EQ(board->Version(), before + 1);
  }
  // The resting third sample painted the half-piece up to, not including, x = 30.
  EXPECT_EQ(Difference(PaintedPixels(), Rectangle(9, 9, 30, 11)), "");
}

TEST_F(BrushTest, PenDiscIsStrictlyInsideItsRadius) {
  Make<PenBrush>(4);
  Samples({{50, 50}});
  const PixelSet painted = PaintedPixels();
  EXPECT_TRUE(painted.contains({53, 50}));
  EXPECT_FALSE(painted.contains({54, 50}));
  EXPECT_EQ(Difference(painted, Disc({50, 50}, 4)), "");
}

TEST_F(BrushTest, PenTapPaintsItsDiscAndARestingFingerAddsTheDiscAtTheTruncatedPosition) {
  Make<PenBrush>(4);
  Samples({{50.5f, 60.75f}});
  EXPECT_EQ(Difference(PaintedPixels(), Disc({50.5f, 60.75f}, 4)), "");
  Samples({{50.5f, 60.75f}, {50.5f, 60.75f}});
  EXPECT_EQ(Difference(PaintedPixels(), Union(Disc({50.5f, 60.75f}, 4), Disc({50, 60}, 4))), "");
}

TEST_F(BrushTest, ChalkTapOrRestingFingerPaintsNothing) {
  Make<ChalkBrush>(10);
  Samples({{80, 80}, {80, 80}, {80, 80}, {80, 80}});
  EXPECT_TRUE(PaintedPixels().empty());
}

TEST_F(BrushTest, HorizontalChalkStaysWithinThicknessOfItsLine) {
  Make<ChalkBrush>(10);
  Samples({{40, 100}, {80, 100}, {120, 100}, {120, 100}});
  const PixelSet painted = PaintedPixels();
  // Every curve parameter paints a whole column of rows 90 to 110 and nothing else.
  std::set<int> columns;
  for (const auto& [x, y] : painted) columns.insert(x);
  PixelSet bands;
  for (int x : columns) bands = Union(bands, Rectangle(x, 90, x, 110));
  EXPECT_EQ(Difference(painted, bands), "");
  // Evenly spaced samples make the middle piece one parameter a pixel: no gaps from x = 60 on.
  for (int x = 60; x < 99; ++x) EXPECT_TRUE(columns.contains(x)) << x;
  // The first piece leaves its first sample slowly and ends faster than a pixel a step (x = 40 + 20 t^2):
  // its far end skips columns.
  EXPECT_EQ(*columns.begin(), 40);
  for (int x : {53, 55, 57}) EXPECT_FALSE(columns.contains(x)) << x;
  EXPECT_TRUE(columns.contains(58));
}

TEST_F(BrushTest, DiagonalChalkHasItsGrainFromSamplingAlone) {
  const char* const grain[] = {
      // columns 100 to 120, rows 114 down to 106
      "...#.#.#.#...###.#...",  //
      "#...#.#.#.#...#.#.#..",  //
      ".#...#.#.#.##..#.#.#.",  //
      "#.#...#.#.###...#.#.#",  //
      ".#.#...#.###.#...#.#.",  //
      "..#.#...###.#.#...#.#",  //
      "...#.#...#.#.#.#...#.",  //
      "#...#.##..#.#.#.#...#",  //
      ".#...###...#.#.#.#...",
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    Testing::FillWhite(*board);
    Make<ChalkBrush>(10);
    Samples({{60, 60}, {160, 160}, {160, 160}});
    const PixelSet painted = PaintedPixels();
    for (int row = 0; row < 9; ++row) {
      std::string line;
      for (int x = 100; x <= 120; ++x) line += painted.contains({x, 114 - row}) ? '#' : '.';
      EXPECT_EQ(line, grain[row]) << "row " << 114 - row << ", attempt " << attempt;
    }
  }
}

// The curve, its spacing and the chalk's normals run in single precision; the same strokes computed in
// double precision (all of it for the pen, the normals alone for the chalk) paint these pixels differently.
TEST_F(BrushTest, SinglePrecisionDecidesWherePenDiscsLand) {
  Make<PenBrush>(2);
  Samples({{117, 132}, {102, 102}});
  EXPECT_TRUE(PaintedPixels().contains({112, 118}));
}

TEST_F(BrushTest, SinglePrecisionDecidesWhereChalkSegmentsLand) {
  Make<ChalkBrush>(10);
  Samples({{112, 104}, {152, 134}});
  const PixelSet painted = PaintedPixels();
  EXPECT_TRUE(painted.contains({119, 96}));
  EXPECT_FALSE(painted.contains({105, 112}));
}

TEST_F(BrushTest, ASampleAtTheOriginStartsTheStrokeAfresh) {
  Make<PenBrush>(2);
  Samples({{50, 50}, {0, 0}, {100, 100}, {100, 100}});
  const PixelSet painted = PaintedPixels();
  // (100, 100) began a new stroke: no line reaches it from the origin or from (50, 50).
  EXPECT_TRUE(painted.contains({100, 100}));
  EXPECT_FALSE(painted.contains({75, 75}));
  EXPECT_TRUE(painted.contains({25, 25}));
}

TEST_F(BrushTest, ReleaseEndsTheStrokeSoTheNextSampleStartsANewOne) {
  Make<PenBrush>(2);
  Samples({{50, 50}, {50, 50}});
  brush->Release();
  Samples({{150, 50}, {150, 50}});
  EXPECT_EQ(PaintedPixels(), Union(Rectangle(49, 49, 51, 51), Rectangle(149, 49, 151, 51)));
}

TEST_F(BrushTest, ColoursOverwriteWithoutBlendingAndIgnoreAlpha) {
  Make<PenBrush>(3, Color(1, 0, 0, 1));
  Samples({{50, 50}});
  Make<PenBrush>(3, Color(0.2f, 0.4f, 0.6f, 0));
  Samples({{50, 50}});
  EXPECT_EQ(PixelAt(*board, 50, 50), Color32(51, 102, 153, 255));
}

TEST_F(BrushTest, SamplesFarOffTheBoardPaintAsSamplesOnTheMarginOfTheBoardsSize) {
  constexpr float Huge = 1e30f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<Vector2> far;
    std::vector<Vector2> onMargin;  // the board is 300 pixels on each side
  };
  const Case cases[] = {
      {"up and right", {{150, 150}, {Huge, Huge}, {Huge, Huge}}, {{150, 150}, {600, 600}, {600, 600}}},
      {"out and back", {{150, 150}, {-Huge, 20}, {150, 150}, {150, 150}}, {{150, 150}, {-300, 20}, {150, 150}, {150, 150}}},
      {"not numbers", {{150, 150}, {nan, infinity}, {40, -infinity}, {40, 40}}, {{150, 150}, {-300, 600}, {40, -300}, {40, 40}}},
  };
  for (const bool pen : {true, false}) {
    for (const auto& entry : cases) {
      SCOPED_TRACE(std::string(pen ? "pen " : "chalk ") + entry.name);
      const auto paint = [&](const std::vector<Vector2>& samples) {
        Testing::FillWhite(*board);
        if (pen)
          Make<PenBrush>(6);
        else
          Make<ChalkBrush>(40);
        for (const Vector2 sample : samples) brush->Execute(sample);
        return PaintedPixels();
      };
      const PixelSet onMargin = paint(entry.onMargin);
      const PixelSet far = paint(entry.far);
      EXPECT_FALSE(far.empty());
      EXPECT_EQ(far, onMargin);
    }
  }
}

struct EdgeCase {
  const char* name;
  Vector2 from;
  Vector2 to;
};

class BrushEdgeTest : public BrushTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  void Paint(bool pen) {
    if (pen)
      Make<PenBrush>(6);
    else
      Make<ChalkBrush>(40);
    const Vector2 from = GetParam().from;
    const Vector2 to = GetParam().to;
    const Vector2 middle = from + (to - from) * 0.5f;
    Samples({from, middle, to, to});
    EXPECT_FALSE(PaintedPixels().empty());
    const auto rows = board->DirtyRows();
    ASSERT_TRUE(rows.has_value());
    EXPECT_GE(rows->first, 0);
    EXPECT_LE(rows->last, 299);
  }
};

// Strokes along and across every edge, partly off the board: what lies outside is skipped.
INSTANTIATE_TEST_SUITE_P(Edges, BrushEdgeTest,
                         ::testing::Values(EdgeCase{"Left", {1, 20}, {1, 280}},
                                           EdgeCase{"Right", {298, 20}, {299, 280}},
                                           EdgeCase{"Bottom", {20, 1}, {280, 0.5f}},
                                           EdgeCase{"Top", {20, 299}, {280, 299.5f}},
                                           EdgeCase{"AcrossCorner", {280, 280}, {320, 330}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrushEdgeTest, PenRunsOffTheBoardWithoutError) { Paint(true); }
TEST_P(BrushEdgeTest, ChalkRunsOffTheBoardWithoutError) { Paint(false); }

}  // namespace
}  // namespace Tabula::Slate::Delivery
