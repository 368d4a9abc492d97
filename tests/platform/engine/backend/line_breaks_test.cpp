/*
 * Checks BreakLines against a table of texts, with a measuring function that counts one pixel per
 * character so that widths can be counted by hand.
 */
#include "platform/engine/backend/render/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Backend {
namespace {

// One pixel a character keeps the cases readable.
int Characters(std::string_view line) { return static_cast<int>(line.size()); }

// A separator stays at the end of its line ("Image saved: /home/" is 19 of 20), while the blanks
// at a break vanish. A word wider than the limit stays whole, and existing line feeds are kept.
TEST(LineBreaksTest, BreaksAtBlanksAndPathSeparatorsOnly) {
  const struct {
    std::string text;
    int width;
    std::string expected;
  } cases[] = {
      {"Image saved: /home/ann/Pictures/Slate/2026-01-01 09:00:00.png", 20,
       "Image saved: /home/\nann/Pictures/Slate/\n2026-01-01\n09:00:00.png"},
      {"short", 20, "short"},
      {"two words", 5, "two\nwords"},
      {"many   blanks here", 9, "many\nblanks\nhere"},
      {"C:\\Users\\ann\\file.png", 12, "C:\\Users\\\nann\\file.png"},
      {"a verylongwordwithoutbreaks b", 6, "a\nverylongwordwithoutbreaks\nb"},
      {"kept\nline feeds stay", 10, "kept\nline feeds\nstay"},
      {"", 10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BreakLines(c.text, c.width, Characters), c.expected);
  }
}

}  // namespace
}  // namespace Engine::Backend
