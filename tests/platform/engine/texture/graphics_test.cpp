/*
 * Checks scaling with Graphics::Blit, cropped scaling with Graphics::BlitCrop and copying with
 * Texture2D::ReadPixels. The Blit tests compare with values worked out by hand, while the BlitCrop
 * test compares two ways to the same picture. Blit writes to the target it is given, but
 * ReadPixels takes its source from RenderTexture::SetActive, so a target has to be made active
 * first. Rows count from the bottom throughout.
 */
#include "platform/engine/texture/graphics.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/system/exceptions.h"
#include "tests/support/pseudo_random.h"
#include "tests/support/scaled_read_back.h"

namespace Engine {
namespace {

Color32 Grey(int value) {
  auto v = static_cast<std::uint8_t>(value);
  return Color32(v, v, v, 255);
}

// One channel is enough for the grey pictures, where red, green and blue are equal.
std::vector<std::uint8_t> RedChannel(const RenderTexture& target) {
  std::vector<std::uint8_t> red;
  for (const Color32& pixel : target.pixels()) red.push_back(pixel.r);
  return red;
}

// White, with one black column at x.
std::unique_ptr<Texture2D> WhiteWithColumn(int width, int height, int x) {
  auto texture = std::make_unique<Texture2D>(width, height, TextureFormat::RGB24);
  texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(width * height), Grey(255)));
  for (int y = 0; y < height; ++y) texture->SetPixel(x, y, Grey(0));
  return texture;
}

TEST(BlitTest, ShrinkingAveragesTheAreaEachTargetPixelCovers) {
  // Each 2 x 2 block has its own four values; the target pixel over it is their mean.
  const int values[4][4] = {{0, 40, 100, 104}, {20, 60, 96, 100}, {255, 255, 1, 3}, {255, 251, 5, 7}};
  Texture2D source(4, 4, TextureFormat::RGBA32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const auto v = static_cast<std::uint8_t>(values[y][x]);
      // Green runs against red, and alpha varies too. Averaging weighted by alpha would therefore
      // miss the expected plain means.
      source.SetPixel(x, y, Color32(v, static_cast<std::uint8_t>(255 - v), 0, v));
    }
  RenderTexture target(2, 2, 24);
  Graphics::Blit(source, target);

  // The bottom left block, for example, gives (0 + 40 + 20 + 60) / 4 = 30, and the top left one
  // (255 + 255 + 255 + 251) / 4 = 254.
  const int means[4] = {30, 100, 254, 4};  // bottom left, bottom right, top left, top right
  for (int i = 0; i < 4; ++i) {
    const auto mean = static_cast<std::uint8_t>(means[i]);
    EXPECT_EQ(target.pixels()[i], Color32(mean, static_cast<std::uint8_t>(255 - mean), 0, mean)) << i;
  }
}

TEST(BlitTest, AOnePixelLineStaysVisibleWhereverItFallsWhenShrunk) {
  for (int column = 0; column < 9; ++column) {
    RenderTexture target(3, 2, 24);
    Graphics::Blit(*WhiteWithColumn(9, 6, column), target);
    std::vector<std::uint8_t> expected(6, 255);
    // Each target pixel covers 3 x 3 source pixels, one column of them black: 255 * 2 / 3 = 170.
    // The line runs through both target rows, so column 4 darkens indices 1 and 4.
    expected[column / 3] = expected[3 + column / 3] = 170;  // a third of the covered area is black
    EXPECT_EQ(RedChannel(target), expected) << "line at " << column;
  }
  // At a ratio that is not whole the line's darkness is spread, never lost.
  for (int column = 0; column < 10; ++column) {
    RenderTexture target(3, 1, 24);
    Graphics::Blit(*WhiteWithColumn(10, 1, column), target);
    int darkness = 0;
    std::uint8_t darkest = 255;
    for (std::uint8_t red : RedChannel(target)) {
      darkness += 255 - red;
      darkest = std::min(darkest, red);
    }
    // A target pixel covers 10 / 3 source pixels, so the line takes 255 * 3 / 10 = 76.5 from the
    // row in total, and scaling back gives 255. The tolerance leaves room for rounding: half a
    // step in each of two target pixels becomes about 3.3 here.
    EXPECT_NEAR(darkness * 10.0 / 3.0, 255.0, 4.0) << "line at " << column;
    // Even if the line were split evenly between two target pixels, each would lose half of 76.5,
    // about 38.
    EXPECT_LE(darkest, 255 - 38) << "line at " << column;
  }
}

TEST(BlitTest, EnlargingInterpolatesBetweenPixelCentres) {
  Texture2D source(2, 1, TextureFormat::RGB24);
  source.SetPixel(0, 0, Grey(0));
  source.SetPixel(1, 0, Grey(255));
  RenderTexture target(4, 3, 24);
  // The outer centres lie beyond the source centres and take the edge pixel's value. The inner
  // ones mix: 0.25 * 255 = 63.75 becomes 64 and 0.75 * 255 = 191.25 becomes 191. The single source
  // row gives three equal target rows.
  Graphics::Blit(source, target);
  // Target centres fall at source positions -0.25, 0.25, 0.75 and 1.25.
  const std::vector<std::uint8_t> row = {0, 64, 191, 255};
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < 3; ++y) expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(RedChannel(target), expected);
  // The source has no alpha channel, so the target must come out opaque.
  EXPECT_EQ(target.pixels()[1], Color32(64, 64, 64, 255));
}

TEST(BlitTest, SameSizeCopiesExactly) {
  Texture2D source(5, 3, TextureFormat::RGBA32);
  std::vector<Color32> pixels;
  // Alpha runs from 0 to 70, so a copy that blended or multiplied by alpha would change the
  // colours. The first pixel has alpha 0 and must still keep its green of 200.
  for (int i = 0; i < 15; ++i)
    pixels.push_back(Color32(static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(200 - i), 3,
                             static_cast<std::uint8_t>(i * 5)));
  source.SetPixels32(pixels);
  RenderTexture target(5, 3, 24);
  Graphics::Blit(source, target);
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), target.pixels().begin(), target.pixels().end()));
}

TEST(BlitTest, AUniformPictureStaysUniformAtAnyScale) {
  struct Case {
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
  };
  // The list mixes shrinking, shrinking one way while enlarging the other (7 x 3 to 2 x 9), and a
  // single source pixel. Filter weights that do not add up to one would shift a channel by a step
  // or more.
  const Case cases[] = {{1080, 2400, 400, 888}, {1080, 1920, 400, 711}, {2000, 500, 840, 210},
                        {7, 3, 2, 9},           {3, 1000, 1000, 3},     {1, 1, 5, 4}};
  const Color32 colour(12, 200, 99, 255);
  for (const Case& c : cases) {
    Texture2D source(c.sourceWidth, c.sourceHeight, TextureFormat::RGB24);
    source.SetPixels32(std::vector<Color32>(static_cast<std::size_t>(c.sourceWidth * c.sourceHeight), colour));
    RenderTexture target(c.targetWidth, c.targetHeight, 24);
    Graphics::Blit(source, target);
    // Looking for the first odd pixel gives one failure per case rather than one per pixel.
    const auto odd = std::find_if(target.pixels().begin(), target.pixels().end(),
                                  [&](const Color32& pixel) { return pixel != colour; });
    EXPECT_EQ(odd, target.pixels().end()) << c.sourceWidth << "x" << c.sourceHeight << " to " << c.targetWidth
                                          << "x" << c.targetHeight;
  }
}

// Pseudo-random pixels, so that any tap of the filter that differs shows.
std::unique_ptr<Texture2D> Noise(int width, int height, TextureFormat format) {
  auto texture = std::make_unique<Texture2D>(width, height, format);
  Orvane::Testing::PseudoRandom random(99);
  for (int y = 0; y < height; ++y)
    for (std::uint8_t& byte : texture->Row(y)) byte = random.NextByte();
  return texture;
}

TEST(BlitCropTest, GivesThePixelsOfTheWholeScaledCopyReadBackInTheRectangle) {
  struct Case {
    int sourceWidth, sourceHeight;
    TextureFormat format;
    int scaledWidth, scaledHeight, x, y, width, height;
  };
  // The first three rectangles are centred in the scaled picture: (888 - 210) / 2 = 339, (711 -
  // 210) / 2 = 250 rounded down, and (840 - 400) / 2 = 220.
  const Case cases[] = {
      {1080, 2400, TextureFormat::RGB24, 400, 888, 0, 339, 400, 210},   // a phone board's thumbnail
      {1080, 1920, TextureFormat::RGBA32, 400, 711, 0, 250, 400, 210},
      {2000, 500, TextureFormat::RGB24, 840, 210, 220, 0, 400, 210},    // a wide board: columns cut
      {400, 210, TextureFormat::RGB24, 400, 210, 0, 0, 400, 210},       // the same size
      {100, 50, TextureFormat::RGBA32, 400, 200, 0, 0, 400, 210},       // enlarged, a row short of the rectangle
      {333, 777, TextureFormat::RGB24, 121, 283, 7, 91, 50, 40},
      {50, 40, TextureFormat::RGB24, 30, 20, 25, -5, 10, 10},           // poking out at two sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " as " << c.scaledWidth << "x"
                                    << c.scaledHeight << " at " << c.x << "," << c.y);
    const auto source = Noise(c.sourceWidth, c.sourceHeight, c.format);
    for (TextureFormat targetFormat : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
      Texture2D whole(c.width, c.height, targetFormat);
      Orvane::Testing::ReadBackScaled(*source, c.scaledWidth, c.scaledHeight, c.x, c.y, whole);
      // Created just like the other texture, so pixels that lie outside the scaled picture are
      // compared from the same starting state.
      Texture2D cropped(c.width, c.height, targetFormat);
      Graphics::BlitCrop(*source, c.scaledWidth, c.scaledHeight, c.x, c.y, cropped);
      EXPECT_TRUE(cropped.GetPixels32() == whole.GetPixels32()) << "into format " << static_cast<int>(targetFormat);
    }
  }
}

// Keeps a 6 x 5 render target active for the length of a test. Its pixels encode their own x and
// y, so a wrong offset shows up as a wrong colour.
class ReadPixelsTest : public testing::Test {
 protected:
  // Every render target pixel tells its own position.
  ReadPixelsTest() {
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) source_.pixels()[static_cast<std::size_t>(y * 6 + x)] = At(x, y);
    RenderTexture::SetActive(&source_);
  }
  // The destructor body runs before source_ is destroyed, so the active pointer is cleared while
  // its target still exists, and later tests start without one.
  ~ReadPixelsTest() override { RenderTexture::SetActive(nullptr); }

  // Alpha 77 is neither 0 nor 255, which makes a kept alpha distinguishable from a dropped one.
  static Color32 At(int x, int y) { return Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 77); }

  RenderTexture source_{6, 5, 24};
};

TEST_F(ReadPixelsTest, CopiesTheRectangleMeasuredFromTheBottomEdgeToTheDestinationOffset) {
  Texture2D texture(4, 3, TextureFormat::RGBA32);
  texture.ReadPixels(Rect{2, 1, 3, 2}, 1, 0);
  const Color32 untouched;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      // Source (2, 1) lands on destination (1, 0), so destination (x, y) reads source (x + 1, y +
      // 1). The 3 x 2 rectangle fills columns 1 to 3 of rows 0 and 1.
      const bool copied = x >= 1 && y < 2;
      EXPECT_EQ(Color32(texture.GetPixel(x, y)), copied ? At(x + 1, y + 1) : untouched) << x << "," << y;
    }
}

TEST_F(ReadPixelsTest, SkipsWhatFallsOutsideEitherSurfaceAndDropsAlphaForRGB) {
  Texture2D texture(3, 3, TextureFormat::RGB24);
  // The rectangle pokes out to the left of the source; the destination offset pushes it out at the top.
  texture.ReadPixels(Rect{-1, 3, 4, 4}, 0, 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Destination (x, y) reads source (x - 1, y + 2), which exists for x >= 1 and y >= 1 (source rows 3, 4).
      const bool copied = x >= 1 && y >= 1;
      Color32 expected = copied ? At(x - 1, y + 2) : Color32(0, 0, 0, 0);
      // An RGB24 texture stores no alpha, so it reads as 255 both where the source's 77 was
      // dropped and where nothing was copied.
      expected.a = 255;
      EXPECT_EQ(Color32(texture.GetPixel(x, y)), expected) << x << "," << y;
    }
}

TEST(ReadPixelsNoTargetTest, NeedsAnActiveRenderTexture) {
  Texture2D texture(2, 2);
  // This relies on no target being active at the start, which is why the fixture above clears its
  // own.
  EXPECT_THROW(texture.ReadPixels(Rect{0, 0, 2, 2}, 0, 0), InvalidOperationException);
  {
    RenderTexture target(2, 2, 24);
    RenderTexture::SetActive(&target);
    EXPECT_NO_THROW(texture.ReadPixels(Rect{0, 0, 2, 2}, 0, 0));
  }
  // The block never resets the active target itself; destroying the target has to do that, or the
  // pointer would dangle.
  EXPECT_EQ(RenderTexture::active(), nullptr);
  EXPECT_THROW(texture.ReadPixels(Rect{0, 0, 2, 2}, 0, 0), InvalidOperationException);
}

}  // namespace
}  // namespace Engine
