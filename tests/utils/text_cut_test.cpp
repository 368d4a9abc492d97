/*
 * Checks that CutText limits a text to a number of characters, not bytes, with the ellipsis
 * counted in that limit.
 */
#include "src/utils/text_cut.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::Utils {
namespace {

// With a limit of 7, "drawings" keeps 6 characters plus the ellipsis, while "drawing" fits whole.
// A limit of 1 leaves room for the ellipsis alone, and 0 for nothing.
TEST(CutTextTest, ALongerTextKeepsItsFirstCharactersAndEndsInAnEllipsis) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string shown;
  };
  const Case cases[] = {
      {"", 5, ""},
      {"drawing", 7, "drawing"},
      {"drawings", 7, "drawin\u2026"},
      {"caf\u00e9 au lait", 5, "caf\u00e9\u2026"},        // two-byte characters count once
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9\u2026"},  // never cut inside one
      {"\U0001F600\U0001F600", 2, "\U0001F600\U0001F600"},
      {"abc", 1, "\u2026"},
      {"abc", 0, ""},
  };
  for (const auto& entry : cases) {
    // Names the text and limit in any failure from this row.
    SCOPED_TRACE(entry.text + " / " + std::to_string(entry.max));
    EXPECT_EQ(CutText(entry.text, entry.max), entry.shown);
  }
}

TEST(CutTextTest, AHugeTextIsCutToTheSameShortLabel) {
  const std::string huge(10'000'000, 'x');
  EXPECT_EQ(CutText(huge, 4), "xxx\u2026");
}

}  // namespace
}  // namespace Orvane::Utils
