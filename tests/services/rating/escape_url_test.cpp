/*
 * Checks MyEscapeURL in two ways: against a table of fixed results, and by decoding its output and
 * comparing that with the input. The decoder is strict, so output that a lenient one would accept,
 * such as lower-case hexadecimal digits, fails as well.
 */
#include "src/services/rating/escape_url.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace Orvane::Base::AppRate::Presentation {
namespace {

// Spelled out as ASCII ranges, so the result depends on no locale and bytes above 127 are simply
// refused.
bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower-case digits are not produced
}

// Percent-decoding as RFC 3986 section 2.1 defines it; fails the test on anything else than
// unreserved characters and "%" with two upper-case hexadecimal digits.
std::string Decode(const std::string& encoded) {
  std::string bytes;
  for (std::size_t index = 0; index < encoded.size(); ++index) {
    const char c = encoded[index];
    if (IsUnreserved(c)) {
      bytes += c;
      continue;
    }
    EXPECT_EQ(c, '%') << "unexpected character in " << encoded;
    // The length is tested before the digits are read. For "%4" at index 0, 0 + 2 >= 2 reports a
    // cut-off escape; "%41" has size 3 and passes.
    if (c != '%' || index + 2 >= encoded.size() || HexValue(encoded[index + 1]) < 0 || HexValue(encoded[index + 2]) < 0) {
      ADD_FAILURE() << "bad escape in " << encoded;
      return bytes;
    }
    // "%C3" gives 12 * 16 + 3 = 195, the byte 0xC3.
    bytes += static_cast<char>(HexValue(encoded[index + 1]) * 16 + HexValue(encoded[index + 2]));
    // Skips the two digits; the loop's own increment steps over the percent sign.
    index += 2;
  }
  return bytes;
}

TEST(MyEscapeUrlTest, EncodesUtf8BytesAsRfc3986Requires) {
  // A space becomes %20 rather than a plus, and a character outside ASCII is escaped byte by byte,
  // so one of two bytes gives two escapes.
  const std::pair<const char*, const char*> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"100%", "100%25"},
      {":/?#[]@", "%3A%2F%3F%23%5B%5D%40"},
      {"!$&'()*,;=", "%21%24%26%27%28%29%2A%2C%3B%3D"},
      {"\n\n", "%0A%0A"},
      {"caf\xC3\xA9", "caf%C3%A9"},                           // é
      {"\xE6\x97\xA5\xE6\x9C\xAC", "%E6%97%A5%E6%9C%AC"},     // 日本
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},                   // an emoji, four bytes
      {"[App feedback] Vimbly", "%5BApp%20feedback%5D%20Vimbly"},
      {"Please let us know how to improve, thanks!\n\n",
       "Please%20let%20us%20know%20how%20to%20improve%2C%20thanks%21%0A%0A"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(MyEscapeURL(text), escaped) << text;
}

TEST(MyEscapeUrlTest, EveryByteSurvivesTheRoundTripAndNoPlusOrSpaceIsLeft) {
  std::string allBytes;
  // The counter is an int because a byte-sized one could not reach 256. The first byte is zero, so
  // code that stopped at a terminator would lose the whole text.
  for (int byte = 0; byte < 256; ++byte) allBytes += static_cast<char>(byte);
  const std::string texts[] = {allBytes, "Grüße aus Köln – naïve café", "Ünïcödé + spaces\tand\r\nbreaks",
                               "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"};
  for (const auto& text : texts) {
    const std::string escaped = MyEscapeURL(text);
    EXPECT_EQ(Decode(escaped), text);
    EXPECT_EQ(escaped.find_first_of("+ "), std::string::npos) << escaped;
  }
}

}  // namespace
}  // namespace Orvane::Base::AppRate::Presentation
