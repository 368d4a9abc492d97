/*
 * Checks that a project record turns a board into a thumbnail and two base64 PNG texts, and turns
 * such texts back into textures. A record built from a board must yield texts that decode to the
 * very pixels it holds. One built from texts decodes them on the first Get call and reports a
 * refusal through OnImageBroken, so the tests subscribe before they ask for an image. Expected
 * pixels are worked out beside the record: DecodeText loads a text into a plain texture, and
 * ThumbnailOfTheWholeScaledBoard scales the entire board before cutting it.
 */
#include "src/landing/projects/record/project_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/engine/input/screen.h"
#include "src/landing/projects/record/base64.h"
#include "src/landing/projects/record/thumbnail_layout.h"
#include "tests/landing/projects/project_store_fixture.h"
#include "tests/support/pseudo_random.h"
#include "tests/support/scaled_read_back.h"

namespace Tabula::Landing::Core {
namespace {

using Engine::Color32;
using Engine::Texture2D;
using Testing::AllPixelsAre;
using Testing::Board;
using Testing::FillRect;
using Testing::White;

constexpr Color32 Red{200, 30, 30, 255};
constexpr Color32 Blue{20, 40, 220, 255};

// What a stored image text holds, read back the way any PNG reader would.
std::shared_ptr<Texture2D> DecodeText(std::string_view text) {
  // The 1 x 1 size does not matter, since LoadImage gives the texture the size of the image it
  // loads.
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->LoadImage(Base64::Decode(text));
  return texture;
}

TEST(ProjectDataTest, KeepsTheBoardItWasGivenAndStoresBothImagesAsBase64Png) {
  // Taller and wider shapes than the thumbnail's 400 x 210, that exact size, and two boards (100 x
  // 50 and 300 x 1000) that must be enlarged to cover it.
  const struct { int width, height; } sizes[] = {{1080, 2400}, {2000, 500}, {400, 210}, {100, 50}, {300, 1000}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    auto board = Board(size.width, size.height, White);
    // The block runs from a third of the height to just over half, so it is not centred vertically
    // and an image stored upside down would not compare equal.
    FillRect(*board, size.width / 4, size.height / 3, size.width / 2, size.height / 5, Red);

    ProjectData project(3, "3f9a1", board);

    EXPECT_EQ(project.ProjectIndex(), 3);
    EXPECT_EQ(project.ProjectName(), "3f9a1");
    EXPECT_EQ(project.GetBoardTexture(), board) << "the board is shared, not copied";
    auto thumbnail = project.GetThumbnailTexture();
    EXPECT_EQ(thumbnail->width(), ProjectData::ThumbWidth);
    EXPECT_EQ(thumbnail->height(), ProjectData::ThumbHeight);

    auto storedBoard = DecodeText(project.BoardStr());
    EXPECT_EQ(storedBoard->width(), size.width);
    EXPECT_EQ(storedBoard->height(), size.height);
    EXPECT_TRUE(storedBoard->GetPixels32() == board->GetPixels32());
    EXPECT_TRUE(DecodeText(project.ThumbnailStr())->GetPixels32() == thumbnail->GetPixels32());
  }
}

TEST(ProjectDataTest, ThumbnailShowsTheMiddleOfTheScaledBoard) {
  // Red everywhere the cut must leave out, blue over the part it keeps (with a margin of a few board
  // pixels inside the rows or columns it drops).
  const struct {
    int width, height;
    // The rectangle painted blue, in board pixels.
    int keepX, keepY, keepWidth, keepHeight;
  } cases[] = {
      {1080, 1920, 0, 670, 1080, 580},  // cut rows 250..459 of 711: board rows 675..1242
      {2000, 500, 520, 0, 960, 500},    // cut columns 220..619 of 840: board columns 524..1476
      // Slivers whose scaled side runs past an int: the cut is the board's middle pixel or two.
      {1, 5400000, 0, 2699990, 1, 20},
      {10300000, 1, 5149990, 0, 20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    auto board = Board(c.width, c.height, Red);
    // For the 1 x 5400000 board the scaled height is 400 * 5400000 = 2160000000, above the int
    // limit of 2147483647. The cut starts at (2160000000 - 210) / 2 = 1079999895, which is board
    // row 2699999 after dividing by 400, well inside the blue rows 2699990..2700009.
    FillRect(*board, c.keepX, c.keepY, c.keepWidth, c.keepHeight, Blue);
    ProjectData project(0, "p", board);
    // A cut shifted beyond the margin takes in red, and one such pixel is enough to fail.
    EXPECT_TRUE(AllPixelsAre(*project.GetThumbnailTexture(), Blue));
  }
}

// The thumbnail as it was first made: the whole board scaled onto a render target, the cut read back.
std::vector<Color32> ThumbnailOfTheWholeScaledBoard(const Texture2D& board) {
  const ThumbnailLayout layout =
      ThumbnailLayout::For(board.width(), board.height(), ProjectData::ThumbWidth, ProjectData::ThumbHeight);
  Texture2D thumbnail(ProjectData::ThumbWidth, ProjectData::ThumbHeight, Engine::TextureFormat::RGB24, false);
  // The target's own size sets the size of the cut; the layout gives the scaled size and where the
  // cut begins. The scaled picture can be far larger than the board: 7 x 1000 becomes 400 x 57142.
  Orvane::Testing::ReadBackScaled(board, layout.scaledWidth, layout.scaledHeight, layout.xOffset, layout.yOffset,
                                  thumbnail);
  return thumbnail.GetPixels32();
}

TEST(ProjectDataTest, ThumbnailHasThePixelsOfTheWholeBoardScaledAndCut) {
  const struct { int width, height; } sizes[] = {{1080, 2400}, {540, 1200}, {1080, 1920}, {2000, 500},
                                                 {400, 210},   {401, 211},  {100, 50},    {7, 1000}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    auto board = Board(size.width, size.height, White);
    // Seeded anew for each size, so a failing size draws the same rectangles on every run,
    // whatever sizes come before it.
    Orvane::Testing::PseudoRandom random(7);
    for (int n = 0; n < 40; ++n) {
      const std::uint32_t state = random.Next();
      const int x = static_cast<int>(state % static_cast<std::uint32_t>(size.width));
      // The shift takes y from higher bits than those that weigh most in x, so that the two do not
      // simply move together.
      const int y = static_cast<int>((state >> 12) % static_cast<std::uint32_t>(size.height));
      // Widths cycle through 1..9 and heights through 1..5. As 9 and 5 share no factor, the 40
      // rectangles all differ in size; n = 0 gives a red 1 x 1 and n = 1 a blue 2 x 2.
      FillRect(*board, x, y, 1 + n % 9, 1 + n % 5, n % 2 == 0 ? Red : Blue);
    }
    // Compared exactly, with no tolerance: a rounding difference of one level in one channel
    // fails.
    EXPECT_TRUE(ProjectData(0, "p", board).GetThumbnailTexture()->GetPixels32() ==
                ThumbnailOfTheWholeScaledBoard(*board));
  }
}

TEST(ProjectDataTest, ThinLinesOfAPhoneBoardStayVisibleInTheThumbnail) {
  auto board = Board(1080, 2400, White);
  // The board scales to 400 x 888 and is cut from row 339, so this line lands in thumbnail column
  // 540 / 2.7 = 200 and the next one in row 1200 * 0.37 - 339 = 105.
  FillRect(*board, 540, 0, 1, 2400, Color32(0, 0, 0, 255));   // one pixel wide, top to bottom
  FillRect(*board, 0, 1200, 1080, 1, Color32(0, 0, 0, 255));  // one pixel high, across

  // The record is a temporary; the shared pointer keeps the thumbnail alive after it is gone.
  auto thumbnail = ProjectData(0, "p", board).GetThumbnailTexture();

  // Takes half-open ranges, x1 and y1 excluded. Red alone is enough, because the board holds only
  // black and white and so every blend is grey.
  auto darkestIn = [&](int x0, int y0, int x1, int y1) {
    int darkest = 255;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) darkest = std::min(darkest, int{Color32(thumbnail->GetPixel(x, y)).r});
    return darkest;
  };
  // A thumbnail pixel spans about 2.7 board pixels, so picking single board pixels could miss a
  // line altogether. Averaged evenly, the line gives 255 * (1 - 1 / 2.7), about 161, hence the
  // bound of 200. Each row must meet the upright line, and each column below the level one.
  for (int y = 0; y < ProjectData::ThumbHeight; ++y) EXPECT_LT(darkestIn(0, y, 400, y + 1), 200) << "row " << y;
  for (int x = 0; x < ProjectData::ThumbWidth; ++x) EXPECT_LT(darkestIn(x, 0, x + 1, 210), 200) << "column " << x;
  // Columns 0..149 and rows 0..99 stay clear of the lines at column 200 and row 105, so any grey
  // here would be a line smeared too far.
  EXPECT_EQ(darkestIn(0, 0, 150, 100), 255) << "white stays white away from the lines";
}

TEST(ProjectDataTest, DecodesEachStoredImageOnceWhenFirstAskedFor) {
  auto board = Board(64, 48, White);
  FillRect(*board, 10, 5, 20, 30, Blue);
  ProjectData written(1, "p", board);

  ProjectData read(1, "p", std::string(written.BoardStr()), std::string(written.ThumbnailStr()));

  auto decodedBoard = read.GetBoardTexture();
  EXPECT_EQ(decodedBoard->width(), 64);
  EXPECT_EQ(decodedBoard->height(), 48);
  EXPECT_TRUE(decodedBoard->GetPixels32() == board->GetPixels32());
  // Compares pointers, not pixels: a second decode would give equal pixels in another texture.
  EXPECT_EQ(read.GetBoardTexture(), decodedBoard);
  auto decodedThumbnail = read.GetThumbnailTexture();
  EXPECT_TRUE(decodedThumbnail->GetPixels32() == written.GetThumbnailTexture()->GetPixels32());
  EXPECT_EQ(read.GetThumbnailTexture(), decodedThumbnail);
}

TEST(ProjectDataTest, ImageTextThatDoesNotDecodeReadsAsAnEmptyThumbnailSizedBoardReportedOnce) {
  // Valid base64 whose bytes are no PNG, so it passes the first decoding step and fails at the
  // second.
  const std::string notPng = Base64::Encode(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
  for (const std::string& text : {std::string(), std::string("not base64!"), notPng}) {
    SCOPED_TRACE("'" + text + "'");
    ProjectData project(0, "p", text, text);
    std::vector<std::string> reports;
    project.OnImageBroken.Subscribe([&](const std::string& reason) { reports.push_back(reason); });
    ASSERT_TRUE(reports.empty()) << "nothing is decoded before it is asked for";

    // A braced list is evaluated from left to right, so the board is asked for before the
    // thumbnail.
    for (const auto& image : {project.GetBoardTexture(), project.GetThumbnailTexture()}) {
      EXPECT_EQ(image->width(), ProjectData::ThumbWidth);
      EXPECT_EQ(image->height(), ProjectData::ThumbHeight);
      EXPECT_TRUE(AllPixelsAre(*image, White));
    }
    // Both images are broken, yet one report is expected for the whole record, and it names the
    // board because that was asked for first.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("board image"), std::string::npos) << reports[0];
    EXPECT_EQ(project.BoardStr(), text) << "the stored text is kept until the project is saved again";
  }
}

// A PNG of the given size whose header is then made to declare another, checksum and all: what a damaged
// or hostile record holds.
std::string PngDeclaring(int width, int height, std::uint32_t declaredWidth, std::uint32_t declaredHeight) {
  const Texture2D image(width, height, Engine::TextureFormat::RGB24, false);
  std::vector<std::uint8_t> png = image.EncodeToPNG();
  for (int i = 0; i < 4; ++i) {
    // In a PNG the width sits at bytes 16..19 and the height at 20..23, highest byte first: 8192
    // is written as 0, 0, 32, 0. The pixel data behind the header keeps its real size.
    png[16 + i] = static_cast<std::uint8_t>(declaredWidth >> (24 - 8 * i));
    png[20 + i] = static_cast<std::uint8_t>(declaredHeight >> (24 - 8 * i));
  }
  // The header's checksum covers its 4 type bytes and 13 data bytes, from byte 12 on, and is
  // stored at byte 29. It must be computed after the sizes are written; with a stale one, a reader
  // that verifies it would reject the file for the checksum, not for its size.
  const auto crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  return Base64::Encode(png);
}

std::string PngOf(int width, int height) {
  // Declares the true size, so the header bytes are rewritten with the values they already had.
  return PngDeclaring(width, height, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

TEST(ProjectDataTest, ImagesOfASizeTheRecordCannotHoldAreRefusedFromTheirHeader) {
  // Given back even when an assertion ends the test early, so that later tests see the usual screen.
  struct ScreenOf100 {
    ScreenOf100() { Engine::Screen::SetSize(100, 100); }
    ~ScreenOf100() { Engine::Screen::Reset(); }
  } screen;
  const std::string thumbnail = PngOf(ProjectData::ThumbWidth, ProjectData::ThumbHeight);
  const std::string board = PngOf(100, 100);
  // With a 100 x 100 screen the limit is 16 * 10000 = 160000 pixels. The 100 x 1600 board meets it
  // exactly and is accepted; 1601 x 100 is 160100 and is refused. The thumbnail must match 400 x
  // 210 exactly. At most one image in each case is bad.
  const struct {
    const char* name;
    std::string boardStr;
    std::string thumbnailStr;
    const char* report;  // empty: both decode
  } cases[] = {
      {"a board of the screen's size", board, thumbnail, ""},
      {"a board of sixteen screens", PngOf(100, 1600), thumbnail, ""},
      {"a board larger than sixteen screens", PngOf(1601, 100), thumbnail,
       "the board image does not decode: it is 1601 x 100 pixels, more than 16 times the screen's 100 x 100"},
      {"a board declaring 8192 x 8192", PngDeclaring(100, 100, 8192, 8192), thumbnail,
       "the board image does not decode: it is 8192 x 8192 pixels, more than 16 times"},
      {"a thumbnail a pixel too wide", board, PngOf(401, 210), "the thumbnail image does not decode: it is 401 x 210"},
      {"a thumbnail a pixel too low", board, PngOf(400, 209), "the thumbnail image does not decode: it is 400 x 209"},
      {"a thumbnail declaring 8192 x 8192", board, PngDeclaring(400, 210, 8192, 8192),
       "the thumbnail image does not decode: it is 8192 x 8192 pixels, not 400 x 210"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectData project(0, "p", c.boardStr, c.thumbnailStr);
    std::vector<std::string> reports;
    project.OnImageBroken.Subscribe([&](const std::string& reason) { reports.push_back(reason); });
    const auto decodedBoard = project.GetBoardTexture();
    const auto decodedThumbnail = project.GetThumbnailTexture();
    if (std::string(c.report).empty()) {
      // The message is evaluated only when the expectation fails, so front() is not called on an
      // empty vector.
      EXPECT_TRUE(reports.empty()) << reports.front();
      EXPECT_EQ(decodedThumbnail->width(), ProjectData::ThumbWidth);
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], testing::HasSubstr(c.report));
    // The refused image reads as the empty board of the thumbnail's size.
    const bool boardRefused = reports[0].starts_with("the board");
    EXPECT_TRUE(AllPixelsAre(boardRefused ? *decodedBoard : *decodedThumbnail, White));
    // For a refused board the height tells the replacement from the stored image: 210 against the
    // 100 rows really encoded.
    EXPECT_EQ((boardRefused ? decodedBoard : decodedThumbnail)->height(), ProjectData::ThumbHeight);
  }
}

TEST(ProjectDataTest, RefusesANullBoard) {
  try {
    ProjectData(0, "p", std::shared_ptr<Texture2D>());
    // Reached only if the constructor returns. An exception of another type is not caught here and
    // fails the test through the framework.
    ADD_FAILURE() << "accepted a null board";
  } catch (const Engine::ArgumentException& error) {
    EXPECT_EQ(error.ParamName(), "board");
  }
}

}  // namespace
}  // namespace Tabula::Landing::Core
