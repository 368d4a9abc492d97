/*
 * Feeds finger movements to the drawing widget through a Surface and compares the painted pixels
 * with sets worked out apart from the brushes, such as discs and rectangles. Each touch that ends
 * raises a snapshot of the whole board, which the tests check for its layout, its independence
 * from later painting and its use in restoring the board. The later tests open stored boards of
 * other sizes, where a screen position has to be scaled or shifted to reach its board pixel.
 */
#include "src/board/drawable_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/board/surface.h"

namespace Tabula::Slate::Testing {
namespace {

using Core::BrushType;
using Engine::Color;
using Engine::Color32;

// The brush takes a float Color while pixels are compared as Color32, hence the two blacks. Inside
// this namespace the name hides the Color32 Black of pixels.h.
const Color Black(0, 0, 0, 1);
const Color32 Black32(0, 0, 0, 255);
constexpr int Width = 200;

// Rows follow one another from the bottom: (150, 30) is entry 30 * 200 + 150 = 6150. It fits only
// snapshots of boards that are Width wide, and the index is not checked.
Color32 Entry(const Core::Snapshot& snapshot, int x, int y) {
  return (*snapshot)[static_cast<std::size_t>(y * Width + x)];
}

TEST(DrawableWidgetTest, BoardHasTheScreensSizeAndStartsWithABlackPenOfRadiusFour) {
  Surface surface(Width, 300);
  Engine::Texture2D& board = surface.board();
  EXPECT_EQ(board.width(), Width);
  EXPECT_EQ(board.height(), 300);
  EXPECT_EQ(board.format(), Engine::TextureFormat::RGB24);
  EXPECT_EQ(surface.widget().slateImage->texture(), surface.widget().GetTexture());
  const Engine::Scene& scene = surface.screen().scene();
  EXPECT_EQ(DrawableWidget::BoardOnScreen(scene), surface.widget().GetTexture().get());

  // A one-frame tap: the touch begin and the frame's own sample each execute the pen once.
  surface.Down({100.5f, 150.5f});
  surface.Up();
  // The touch begin paints round the exact position, the frame's sample round the whole pixel
  // (100, 150), so the expected shape is two discs half a pixel apart.
  EXPECT_EQ(Difference(surface.Painted(), Union(Disc({100.5f, 150.5f}, 4), Disc({100, 150}, 4))), "");
  EXPECT_EQ(PixelAt(board, 100, 150), Black32);

  surface.screen().SetActive(false);
  EXPECT_EQ(DrawableWidget::BoardOnScreen(scene), nullptr) << "a hidden board is not on the screen";
  surface.screen().SetActive(true);
  EXPECT_EQ(DrawableWidget::BoardOnScreen(scene), surface.widget().GetTexture().get());
}

TEST(DrawableWidgetTest, EveryTouchEndRaisesACopyOfTheWholeBoardIndexedByRowFromTheBottom) {
  Surface surface(Width, 300);
  surface.Down({150, 30});
  surface.Up();
  ASSERT_EQ(surface.snapshotCount(), 1);
  // The handle is kept to the end of the test, so that a snapshot sharing its pixels with the
  // board or with the next snapshot would show.
  const Core::Snapshot first = surface.lastSnapshot();
  ASSERT_EQ(first->size(), static_cast<std::size_t>(Width * 300));
  EXPECT_EQ(*first, surface.board().GetPixels32());
  EXPECT_EQ(Entry(first, 150, 30), Black32);
  // The swapped coordinates, entry 150 * 200 + 30 = 30030, would be black if the board were stored
  // by column.
  EXPECT_EQ(Entry(first, 30, 150), White);

  // A chalk tap paints nothing and still ends with a snapshot; the earlier one is left as it was.
  surface.widget().SetBrush(BrushType::Chalk, 10, Black);
  surface.Down({60, 200});
  surface.Hold(3);
  surface.Up();
  EXPECT_EQ(surface.snapshotCount(), 2);
  EXPECT_EQ(*surface.lastSnapshot(), *first);
  surface.widget().SetBrush(BrushType::Pen, 4, Black);
  surface.Stroke({{60, 200}, {60, 200}});
  // The pen has just painted this pixel on the board, yet the first snapshot still holds it white.
  EXPECT_EQ(Entry(first, 60, 200), White);
}

// Every pixel its own colour, so that a pixel landing anywhere else shows.
Color32 Marker(int x, int y) {
  // Red and green alone tell the pixels apart while x and y stay below 256, as they do here; blue
  // wraps round. Black is the marker of (0, 0) only, so the pen's dot stands out elsewhere.
  return Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x * 7 + y * 3),
                 255);
}

TEST(DrawableWidgetTest, SnapshotsAndRestoresCarryEveryPixelToItsPlace) {
  // A width that is no multiple of the converters' block sizes, so every tail is taken too.
  constexpr int width = 203;
  constexpr int height = 37;
  Surface surface(width, height);
  Engine::Texture2D& board = surface.board();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) board.SetPixel(x, y, Marker(x, y));
  // The markers were written straight to the texture, so a tap is needed to have the widget raise
  // a snapshot of them.
  surface.Stroke({{150, 30}});
  const Core::Snapshot snapshot = surface.lastSnapshot();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (PixelAt(board, x, y) == Black32) continue;  // the tap's dot
      ASSERT_EQ((*snapshot)[static_cast<std::size_t>(y * width + x)], Marker(x, y)) << x << "," << y;
    }

  // The markers are moved by (1, 2), so each pixel has to change and a restore that skipped one
  // would leave its old colour behind.
  std::vector<Color32> shifted(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) shifted[static_cast<std::size_t>(y * width + x)] = Marker(x + 1, y + 2);
  surface.widget().SetTexture(shifted);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ASSERT_EQ(PixelAt(board, x, y), Marker(x + 1, y + 2)) << x << "," << y;
}

TEST(DrawableWidgetTest, ThinPenStrokeThroughTheSurfacePaintsTheSamePixelsAsItsSamples) {
  Surface surface;
  surface.widget().SetBrush(BrushType::Pen, 2, Black);
  surface.Stroke({{50, 210}, {70, 210}});
  // With samples at 50 and 70 the paint stops short of their midpoint, 60. Radius 2 reaches one
  // pixel each way, and the diagonal neighbour counts too (1 + 1 < 4), so the ends are square: 49
  // to 59 by 209 to 211.
  EXPECT_EQ(Difference(surface.Painted(), Rectangle(49, 209, 59, 211)), "");
}

TEST(DrawableWidgetTest, ClearWhitensTheWholeBoardAndSetTextureRestoresASnapshot) {
  Surface surface(Width, 300);
  surface.Stroke({{60, 60}, {120, 80}, {120, 80}});
  const Core::Snapshot drawn = surface.lastSnapshot();
  surface.widget().Clear();
  surface.widget().SetBrush(BrushType::Chalk, 10, Black);
  // A chalk tap on one spot paints nothing but still raises a snapshot, which gives a view of the
  // cleared board.
  surface.Stroke({{90, 90}});
  EXPECT_TRUE(std::all_of(surface.lastSnapshot()->begin(), surface.lastSnapshot()->end(),
                          [](Color32 pixel) { return pixel == White; }));

  Engine::Texture2D& board = surface.board();
  // The dirty rows are reset and the version is read just before the restore, so that the checks
  // below measure SetTexture alone.
  board.ClearDirtyRows();
  const auto version = board.Version();
  surface.widget().SetTexture(*drawn);
  EXPECT_EQ(board.GetPixels32(), *drawn);
  EXPECT_EQ(board.Version(), version + 1);
  // The range includes both ends, so 0 to 299 is the full height of 300.
  EXPECT_EQ(board.DirtyRows(), (Engine::Texture2D::RowRange{0, 299}));
}

TEST(DrawableWidgetTest, SetTextureRefusesASnapshotOfAnotherSizeAndKeepsTheBoard) {
  Surface surface(Width, 300);
  surface.Stroke({{60, 60}, {60, 60}});
  const std::vector<Color32> before = surface.board().GetPixels32();
  // One row short: 59800 pixels where the board has 60000.
  const std::vector<Color32> other(static_cast<std::size_t>(Width * 299), White);
  EXPECT_THROW(surface.widget().SetTexture(other), Engine::ArgumentException);
  // The refusal has to come before the first pixel is written, or part of the board would already
  // be replaced.
  EXPECT_EQ(surface.board().GetPixels32(), before);
}

TEST(DrawableWidgetTest, ANewBrushStartsAFreshStrokeAndAnUnknownTypeKeepsTheBrush) {
  Surface surface;
  surface.Down({20, 150});
  surface.Move({60, 150});
  surface.Hold(1);
  // The brush changes while the finger is still down, and the move that follows belongs to the
  // same touch.
  surface.widget().SetBrush(BrushType::Pen, 3, Black);
  surface.Move({150, 150});
  surface.Hold(1);
  surface.Up();
  const PixelSet painted = surface.Painted();
  EXPECT_TRUE(painted.contains({60, 150}));
  EXPECT_TRUE(painted.contains({150, 150}));
  // The old pen reaches at most 63 and the new one starts at 148, so paint in between would mean
  // that the stroke had been carried across the change.
  for (int x = 68; x < 145; ++x) EXPECT_FALSE(painted.contains({x, 150})) << x;

  surface.widget().SetBrush(static_cast<BrushType>(7), 30, Color(1, 0, 0, 1));
  surface.Stroke({{100, 250}});
  // The dot is black with radius 3, so neither the radius of 30 nor the red passed with the
  // unknown type was taken over.
  EXPECT_EQ(Difference(Painted(surface.board()), Union(painted, Disc({100, 250}, 3))), "");
  EXPECT_EQ(PixelAt(surface.board(), 100, 250), Black32);
}

TEST(DrawableWidgetTest, EraserIsAChalkThatPaintsTheBoardWhite) {
  Surface surface;
  surface.widget().SetBrush(BrushType::Pen, 6, Black);
  surface.Stroke({{10, 150}, {100, 150}, {190, 150}, {190, 150}});
  surface.widget().SetBrush(BrushType::Eraser, 30, Color(1, 1, 1, 1));
  // Down the middle of the board: the band across the pen line is 61 pixels wide.
  surface.Stroke({{100, 100}, {100, 150}, {100, 200}, {100, 200}});
  // The eraser's path runs along x = 100, and its edge is inclusive: 70 and 130, exactly 30 away,
  // are erased. The pen leaves out pixels at exactly its radius.
  EXPECT_EQ(PixelAt(surface.board(), 69, 150), Black32);
  for (int x = 70; x <= 130; ++x) EXPECT_EQ(PixelAt(surface.board(), x, 150), White) << x;
  EXPECT_EQ(PixelAt(surface.board(), 131, 150), Black32);
}

std::shared_ptr<Engine::Texture2D> StoredBoard(int width, int height) {
  auto stored = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
  FillWhite(*stored);
  // The top right pixel becomes (1, 2, 13), which shows where the board's far corner ends up. It
  // is not white, so Painted reports it along with the strokes.
  stored->SetPixel(width - 1, height - 1, Marker(1, 2));
  return stored;
}

// A drawing made on a screen of another size opens at its own size and shows fitted; the finger
// paints the board pixel under it, here twice the screen's.
TEST(DrawableWidgetTest, AStoredBoardOfAnotherSizeKeepsItAndIsPaintedAtTheBoardPixelUnderTheFinger) {
  Surface surface(Width, 300);
  surface.widget().Open(*StoredBoard(400, 600));
  Engine::Texture2D& board = surface.board();
  ASSERT_EQ(board.width(), 400);
  ASSERT_EQ(board.height(), 600);
  EXPECT_EQ(PixelAt(board, 399, 599), Marker(1, 2));
  EXPECT_EQ(surface.widget().slateImage->texture(), surface.widget().GetTexture());
  EXPECT_EQ(DrawableWidget::BoardOnScreen(surface.screen().scene()), &board);

  surface.Down({50.5f, 60.5f});
  surface.Up();
  // 50.5 and 60.5 double to the whole numbers 101 and 121, so both dabs of the tap fall on one
  // disc, unlike on a board of the screen's size.
  EXPECT_EQ(Difference(Painted(board), Union(Disc({101, 121}, 4), {{399, 599}})), "")
      << "a radius of four board pixels at twice the finger's position";
  ASSERT_EQ(surface.lastSnapshot()->size(), 400u * 600u);

  surface.widget().Clear();
  EXPECT_EQ(board.width(), 400) << "clearing keeps the board's size";
  EXPECT_EQ(Painted(board), PixelSet{});
  surface.widget().NewBoard();
  // The board is fetched through the surface again here, not through the reference taken before
  // NewBoard.
  EXPECT_EQ(surface.board().width(), Width) << "a new drawing has the screen's size";
  EXPECT_EQ(surface.board().height(), 300);
  surface.Stroke({{60, 60}});
  EXPECT_EQ(Difference(surface.Painted(), Union(Disc({60, 60}, 4), Disc({60, 60}, 4))), "");
}

// A board of another shape shows between bands of the desk; a stroke that leaves it over the desk
// goes on and paints up to its edge.
TEST(DrawableWidgetTest, ABoardOfAnotherShapeShowsBetweenBandsAndAStrokeGoesOnOverThem) {
  Surface surface(Width, 300);
  surface.widget().Open(*StoredBoard(200, 150));
  surface.Hold(1);
  const Engine::Rect shown = surface.widget().slateImage->rectTransform()->WorldRect();
  // The board is as wide as the screen, so it keeps its scale, and (300 - 150) / 2 = 75 rows are
  // left on each side.
  EXPECT_EQ(shown.y, 75.0f);
  EXPECT_EQ(shown.height, 150.0f);
  EXPECT_EQ(shown.width, static_cast<float>(Width));

  // Less the band of 75, the samples fall on board rows 45, 15, -15 and -45: the finger crosses
  // the lower edge between the second and the third.
  surface.Stroke({{100, 120}, {100, 90}, {100, 60}, {100, 30}, {100, 30}});
  ASSERT_EQ(surface.snapshotCount(), 1) << "one stroke, not ended at the board's edge";
  for (int y = 0; y <= 45; ++y) EXPECT_EQ(PixelAt(surface.board(), 100, y), Black32) << y;
  // The stroke starts at row 45 with radius 4 and so reaches up to 48.
  EXPECT_EQ(PixelAt(surface.board(), 100, 50), White);
}

TEST(DrawableWidgetTest, InitNeedsTheTouchManagerAndTheImageFromTheLayout) {
  Engine::Scene scene;
  // This scene is built without a Surface, so nothing has given the widget a touch manager or an
  // image.
  auto widget = scene.CreateRoot("board").AddComponent<DrawableWidget>();
  EXPECT_THROW(widget->Init(), Engine::InvalidOperationException);
  // Clear has no texture to whiten after the failed Init, and it has to report that by throwing.
  EXPECT_THROW(widget->Clear(), Engine::InvalidOperationException);
  EXPECT_EQ(DrawableWidget::BoardOnScreen(scene), nullptr) << "a widget without its texture shows no board";
}

}  // namespace
}  // namespace Tabula::Slate::Testing
