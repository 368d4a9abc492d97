#include "src/utils/text_cut.h"

namespace Orvane::Utils {
namespace {

constexpr std::string_view Ellipsis = "\u2026";

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The byte offset where character number `count` starts, or npos when the text has no more than
// `count` characters.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t offset = 0; offset < text.size(); ++offset) {
    if (!StartsCharacter(text[offset])) continue;
    if (seen == count) return offset;
    ++seen;
  }
  return std::string_view::npos;
}

}  // namespace

std::string CutText(std::string_view text, std::size_t maxCharacters) {
  if (OffsetOfCharacter(text, maxCharacters) == std::string_view::npos) return std::string(text);
  if (maxCharacters == 0) return {};
  std::string cut(text.substr(0, OffsetOfCharacter(text, maxCharacters - 1)));
  return cut += Ellipsis;
}

}  // namespace Orvane::Utils
