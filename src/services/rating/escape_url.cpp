/*
 * Escapes text byte by byte, so a multi-byte UTF-8 character becomes several percent groups.
 */
#include "src/services/rating/escape_url.h"

namespace Orvane::Base::AppRate::Presentation {
namespace {

// Compares ASCII ranges directly, so the result does not vary with the locale as std::isalnum
// would.
bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string MyEscapeURL(std::string_view text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string escaped;
  // Three characters per byte is the worst case, so the loop does not need to reallocate.
  escaped.reserve(text.size() * 3);
  for (const char character : text) {
    // A plain char may be signed, and a byte such as 0xC3 would then give a negative table index.
    const auto byte = static_cast<unsigned char>(character);
    if (IsUnreserved(byte)) {
      escaped += character;
    } else {
      escaped += '%';
      // The high four bits come first: 0xC3 gives C, then 3, making "%C3".
      escaped += Hex[byte >> 4];
      escaped += Hex[byte & 0x0F];
    }
  }
  return escaped;
}

}  // namespace Orvane::Base::AppRate::Presentation
