#include "src/landing/projects/record/thumbnail_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace Tabula::Landing::Core {
namespace {

TEST(ThumbnailLayoutTest, CoversTheThumbnailAndCentresTheCutWithTruncatedOffsets) {
  const struct {
    int width, height;
    ThumbnailLayout expected;
  } cases[] = {
      {1080, 1920, {400, 711, 0, 250}},  // d = 711.11, offset 250.55
      {1080, 2400, {400, 888, 0, 339}},  // the phone board: d = 888.89
      {2000, 500, {840, 210, 220, 0}},
      {420, 210, {420, 210, 10, 0}},
      {400, 210, {400, 210, 0, 0}},  // exactly the thumbnail's ratio counts as not wider
      {800, 420, {400, 210, 0, 0}},
      {100, 50, {419, 210, 9, 0}},  // enlarged; 210f / 50 * 100 rounds to just below 420
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ThumbnailLayout::For(c.width, c.height, 400, 210), c.expected) << c.width << " x " << c.height;
  }
}

// Boards a PNG can bring (at most PngCodec::maxPixels, 2^26) may be a pixel across: scaled to cover the
// thumbnail, their long side runs to billions of pixels, past an int.
TEST(ThumbnailLayoutTest, BoardsOfExtremeAspectsScalePastAnIntAndAreCutExactlyInTheMiddle) {
  const struct {
    int width, height;
    ThumbnailLayout expected;
  } cases[] = {
      {1, 67108864, {400, 26843545600, 0, 13421772695}},
      {67108864, 1, {14092861440, 210, 7046430520, 0}},
      {2, 33554432, {400, 6710886400, 0, 3355443095}},
      {3, 22369621, {400, 2982616133, 0, 1491307961}},  // 400 * h / 3 is not whole
      {1, 6000000, {400, 2400000000, 0, 1199999895}},
      {11000000, 1, {2310000000, 210, 1154999800, 0}},
      {1, 5000000, {400, 2000000000, 0, 999999872}},  // below an int's range: the float's, as ever
      {1, 1, {400, 400, 0, 95}},
      {8192, 8192, {400, 400, 0, 95}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ThumbnailLayout::For(c.width, c.height, 400, 210), c.expected) << c.width << " x " << c.height;
  }
}

TEST(ThumbnailLayoutTest, EveryAspectCoversTheThumbnailWithTheCutInsideTheScaledPicture) {
  // Sides from 1 to 2^26 in uneven steps, every pair within the decoder's limit.
  std::vector<int> sides;
  for (std::int64_t side = 1; side <= (1 << 26); side = side * 3 / 2 + 1) sides.push_back(static_cast<int>(side));
  sides.push_back(1 << 26);
  for (const int width : sides)
    for (const int height : sides) {
      if (std::int64_t{width} * height > (std::int64_t{1} << 26)) continue;
      const ThumbnailLayout layout = ThumbnailLayout::For(width, height, 400, 210);
      SCOPED_TRACE(testing::Message() << width << " x " << height);
      ASSERT_GE(layout.scaledWidth, 399);  // a float a hair below 400 truncates, as stored thumbnails have it
      ASSERT_GE(layout.scaledHeight, 209);
      ASSERT_GE(layout.xOffset, 0);
      ASSERT_GE(layout.yOffset, 0);
      ASSERT_LE(layout.xOffset + 400, std::max<std::int64_t>(layout.scaledWidth, 400));
      ASSERT_LE(layout.yOffset + 210, std::max<std::int64_t>(layout.scaledHeight, 210));
      // Centred: what is left out on either side differs by little next to the picture's side.
      const std::int64_t leftOver = layout.scaledWidth - 400 - 2 * layout.xOffset;
      const std::int64_t belowOver = layout.scaledHeight - 210 - 2 * layout.yOffset;
      ASSERT_LE(std::abs(leftOver), 2 + layout.scaledWidth / 4'000'000);
      ASSERT_LE(std::abs(belowOver), 2 + layout.scaledHeight / 4'000'000);
    }
}

}  // namespace
}  // namespace Tabula::Landing::Core
