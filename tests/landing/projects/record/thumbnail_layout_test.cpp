#include "src/landing/projects/record/thumbnail_layout.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Tabula::Landing::Core
