/*
 * Checks how a Texture2D stores, converts and hands out its pixels, and when its version number
 * moves. Small textures are filled with colours computed from their coordinates, so a pixel read
 * back through GetPixels32, Row or GetPixel shows by its value where it was written. Where a call
 * must throw and change nothing, the pixels are copied first and compared afterwards.
 */
#include "platform/engine/texture/texture2d.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/png_codec.h"

namespace Engine {
namespace {

// A colour that tells where it was written.
Color32 Marker(int x, int y) {
  // Red carries the column and green the row: (2, 1) gives (12, 101, 7, 200). An alpha that is
  // neither 0 nor 255 tells a format that keeps it from one that drops it. The casts wrap, so
  // colours stay distinct only up to x = 245 and y = 155.
  return Color32(static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(100 + y), 7, 200);
}

class Texture2DFormatTest : public testing::TestWithParam<TextureFormat> {};

INSTANTIATE_TEST_SUITE_P(Formats, Texture2DFormatTest, testing::Values(TextureFormat::RGB24, TextureFormat::RGBA32),
                         [](const auto& info) { return info.param == TextureFormat::RGB24 ? "RGB24" : "RGBA32"; });

TEST_P(Texture2DFormatTest, PixelXYIsEntryYTimesWidthPlusXAndRowsStartAtTheBottom) {
  Texture2D texture(3, 2, GetParam());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) texture.SetPixel(x, y, Marker(x, y));

  const std::vector<Color32> pixels = texture.GetPixels32();
  const std::size_t bytes = BytesPerPixel(GetParam());
  // RGB24 has no byte for alpha, so its pixels read back opaque whatever was written.
  const std::uint8_t alpha = GetParam() == TextureFormat::RGBA32 ? 200 : 255;
  ASSERT_EQ(pixels.size(), 6u);
  for (int y = 0; y < 2; ++y) {
    ASSERT_EQ(texture.Row(y).size(), 3 * bytes);
    for (int x = 0; x < 3; ++x) {
      Color32 expected = Marker(x, y);
      expected.a = alpha;
      EXPECT_EQ(pixels[static_cast<std::size_t>(y * 3 + x)], expected) << x << "," << y;
      // Offset 1 within a pixel is green in both formats: for x = 2 that is byte 7 of the row in
      // RGB24 and byte 9 in RGBA32. Green holds the row number, so a top-down order would show
      // here.
      EXPECT_EQ(texture.Row(y)[x * bytes + 1], expected.g) << x << "," << y;
      EXPECT_EQ(Color32(texture.GetPixel(x, y)), expected) << x << "," << y;
    }
  }
}

// Alpha is 255 because RGB24 could give back no other value. Entry 1 * 4 + 3 = 7 is pixel (3, 1),
// which ties the array order to GetPixel.
TEST_P(Texture2DFormatTest, SetPixels32IsTheInverseOfGetPixels32) {
  Texture2D texture(4, 3, GetParam());
  std::vector<Color32> pixels;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) pixels.push_back(Color32(Marker(x, y).r, Marker(x, y).g, 7, 255));
  texture.SetPixels32(pixels);
  EXPECT_EQ(texture.GetPixels32(), pixels);
  EXPECT_EQ(Color32(texture.GetPixel(3, 1)), pixels[1 * 4 + 3]);
}

TEST(Texture2DTest, RGB24DropsAlphaAndRGBA32KeepsIt) {
  Texture2D opaque(1, 1, TextureFormat::RGB24);
  Texture2D clear(1, 1, TextureFormat::RGBA32);
  opaque.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 0.0f));
  clear.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(opaque.GetPixels32()[0], Color32(255, 0, 0, 255));
  EXPECT_EQ(clear.GetPixels32()[0], Color32(255, 0, 0, 0));
}

TEST(Texture2DTest, WritesOutsideAreIgnoredAndReadsOutsideTakeTheNearestEdge) {
  Texture2D texture(3, 2, TextureFormat::RGB24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) texture.SetPixel(x, y, Marker(x, y));
  const auto before = texture.GetPixels32();

  // The telling case is (3, 0): y * width + x gives 3, the valid entry of pixel (0, 1), so each
  // coordinate has to be checked by itself and not just the resulting index.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-5, 9}}) texture.SetPixel(x, y, Color32(1, 2, 3, 4));
  EXPECT_EQ(texture.GetPixels32(), before);

  struct Case {
    int x, y, nearestX, nearestY;
  };
  // The coordinates are clamped separately: (-2, 9) in a 3 x 2 texture becomes (0, 1).
  for (const Case& c : {Case{-1, 0, 0, 0}, {5, 1, 2, 1}, {1, -3, 1, 0}, {1, 7, 1, 1}, {-2, 9, 0, 1}}) {
    Color32 expected = Marker(c.nearestX, c.nearestY);
    expected.a = 255;
    EXPECT_EQ(Color32(texture.GetPixel(c.x, c.y)), expected) << c.x << "," << c.y;
  }
}

TEST(Texture2DTest, RefusesAnArrayOfTheWrongSizeAndKeepsItsPixels) {
  Texture2D texture(2, 2, TextureFormat::RGBA32);
  texture.SetPixel(1, 1, Color32(9, 9, 9, 9));
  const auto before = texture.GetPixels32();
  // Empty, one too few and one too many for 2 x 2 pixels. The length has to be checked before
  // anything is copied, or the comparison after the loop fails.
  for (std::size_t size : {0u, 3u, 5u}) {
    std::vector<Color32> pixels(size, Color32(1, 1, 1, 1));
    try {
      texture.SetPixels32(pixels);
      ADD_FAILURE() << "accepted " << size << " pixels";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.ParamName(), "colors");
      EXPECT_THAT(e.Message(), testing::HasSubstr("needs 4"));
    }
  }
  EXPECT_EQ(texture.GetPixels32(), before);
}

// With a height of 3 the valid rows are 0 to 2, so -1 and 3 are the nearest wrong ones.
TEST(Texture2DTest, RefusesRowsAndSizesOutsideTheTexture) {
  Texture2D texture(2, 3, TextureFormat::RGB24);
  EXPECT_THROW(texture.Row(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(texture.Row(3), ArgumentOutOfRangeException);
  EXPECT_THROW(Texture2D(0, 4), ArgumentException);
  EXPECT_THROW(Texture2D(4, -1), ArgumentException);
}

TEST(Texture2DTest, ApplyAndLoadImageMoveTheVersionAndPixelWritesDoNot) {
  Texture2D texture(2, 2, TextureFormat::RGB24);
  const auto start = texture.Version();
  texture.SetPixel(0, 0, Color32(1, 2, 3, 255));
  texture.SetPixels32(std::vector<Color32>(4));
  EXPECT_EQ(texture.Version(), start);
  texture.Apply();
  EXPECT_EQ(texture.Version(), start + 1);
  // The round trip adds one: EncodeToPNG leaves the version alone, and LoadImage counts as a
  // change without a further Apply.
  texture.LoadImage(texture.EncodeToPNG());
  EXPECT_EQ(texture.Version(), start + 2);
}

TEST(Texture2DTest, LoadImageTakesTheSizeFormatAndPixelsOfTheImage) {
  Texture2D source(5, 3, TextureFormat::RGB24);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) source.SetPixel(x, y, Marker(x, y));

  Texture2D texture(4, 4);
  texture.LoadImage(source.EncodeToPNG());
  EXPECT_EQ(texture.width(), 5);
  EXPECT_EQ(texture.height(), 3);
  EXPECT_EQ(texture.format(), TextureFormat::RGB24);
  EXPECT_EQ(texture.GetPixels32(), source.GetPixels32());
}

TEST(Texture2DTest, AFailedLoadLeavesTheTextureAsItWas) {
  Texture2D texture(4, 4);
  texture.SetPixel(2, 3, Color32(5, 6, 7, 8));
  const auto before = texture.GetPixels32();
  const auto version = texture.Version();
  // These bytes lack the PNG signature. Decoding has to succeed before size, format, pixels or
  // version are touched.
  const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_THROW(texture.LoadImage(garbage), ImageDecodeException);
  EXPECT_EQ(texture.width(), 4);
  EXPECT_EQ(texture.format(), TextureFormat::RGBA32);
  EXPECT_EQ(texture.GetPixels32(), before);
  EXPECT_EQ(texture.Version(), version);
}

// A coordinate maps to u * width - 0.5 in pixels, so u = 0.375 gives 0.25: a quarter of white over
// black. At (0.5, 0.5) the four pixels weigh a quarter each, which makes green (0 + 1 + 0 + 0) / 4
// = 0.25 and alpha (1 + 1 + 1 + 0) / 4 = 0.75.
TEST(Texture2DTest, BilinearSamplesMatchPixelCentresBlendBetweenThemAndClampAtTheEdges) {
  // Bottom row black, white; top row red, blue.
  Texture2D texture(2, 2, TextureFormat::RGBA32);
  texture.SetPixel(0, 0, Color32(0, 0, 0, 255));
  texture.SetPixel(1, 0, Color32(255, 255, 255, 255));
  texture.SetPixel(0, 1, Color32(255, 0, 0, 255));
  // Full blue at zero alpha shows that colours are blended without being weighted by alpha: the
  // middle sample still gets a quarter of its blue from here.
  texture.SetPixel(1, 1, Color32(0, 0, 255, 0));

  struct Case {
    float u, v;
    Color expected;
  };
  const Case cases[] = {
      {0.25f, 0.25f, Color(0, 0, 0, 1)},           // centre of (0, 0)
      {0.75f, 0.25f, Color(1, 1, 1, 1)},           // centre of (1, 0)
      {0.25f, 0.75f, Color(1, 0, 0, 1)},           // centre of (0, 1)
      {0.5f, 0.25f, Color(0.5f, 0.5f, 0.5f, 1)},   // halfway along the bottom row
      {0.5f, 0.5f, Color(0.5f, 0.25f, 0.5f, 0.75f)},
      {0.375f, 0.25f, Color(0.25f, 0.25f, 0.25f, 1)},
      {0.0f, 0.0f, Color(0, 0, 0, 1)},             // the corner reads the corner pixel
      {-2.0f, 0.25f, Color(0, 0, 0, 1)},           // beyond the edge reads the edge
      {1.0f, 1.0f, Color(0, 0, 1, 0)},
      {9.0f, 0.25f, Color(1, 1, 1, 1)},
  };
  for (const Case& c : cases) {
    const Color sample = texture.GetPixelBilinear(c.u, c.v);
    EXPECT_NEAR(sample.r, c.expected.r, 1e-6) << c.u << "," << c.v;
    EXPECT_NEAR(sample.g, c.expected.g, 1e-6) << c.u << "," << c.v;
    EXPECT_NEAR(sample.b, c.expected.b, 1e-6) << c.u << "," << c.v;
    EXPECT_NEAR(sample.a, c.expected.a, 1e-6) << c.u << "," << c.v;
  }
}

}  // namespace
}  // namespace Engine
