/*
 * Checks Base64 both ways: encoding and decoding against known pairs and on every byte value, and
 * decoding of malformed text, where the exception's message must name the fault.
 */
#include "src/landing/projects/record/base64.h"

#include <gtest/gtest.h>

#include <random>

namespace Tabula::Landing::Core {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  const struct {
    std::string_view bytes;
    std::string_view text;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"},
               {"\xfb\xff\xbf", "+/+/"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(c.bytes)), c.text);
    EXPECT_EQ(Base64::Decode(c.text), Bytes(c.bytes)) << c.text;
  }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryTailLength) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> bytes(256);
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  // The lengths are 257, 258 and 259, which leave 2, 0 and 1 bytes after the last full group of
  // three, so each form of padding is met.
  for (int extra = 0; extra < 3; ++extra) {
    bytes.push_back(static_cast<std::uint8_t>(byte(random)));
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << bytes.size() << " bytes";
  }
}

TEST(Base64Test, RefusesMalformedTextNamingTheFault) {
  // In "Zh==" the h stands for 33, binary 100001, and only its upper two bits belong to the one
  // byte encoded. The lower four are not zero, while the g of "Zg==" is 32 and leaves them clear.
  const struct {
    std::string_view text;
    std::string_view fault;
  } cases[] = {
      {"Zm9", "length 3 is not a multiple of 4"},
      {"Zm9v\nYg==", "length 9"},
      {"Zm9vY!==", "character 0x21 '!' at offset 5"},
      {"Zm 9", "character 0x20 at offset 2"},
      {"Zm9v\xc3\xa9Zm", "character 0xC3 at offset 4"},
      {"Zg==Zm9v", "misplaced padding at offset 2"},
      {"Z===", "misplaced padding at offset 1"},
      {"====", "misplaced padding at offset 0"},
      {"Zm=v", "misplaced padding at offset 2"},
      {"Zh==", "padding at offset 2 follows bits that are not zero"},
      {"Zm9=", "padding at offset 3 follows bits that are not zero"},
  };
  for (const auto& c : cases) {
    try {
      Base64::Decode(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const InvalidBase64Exception& error) {
      // The fault is looked for inside the message, so other wording around it may change.
      EXPECT_NE(error.Message().find(c.fault), std::string::npos) << c.text << ": " << error.Message();
    }
  }
}

}  // namespace
}  // namespace Tabula::Landing::Core
