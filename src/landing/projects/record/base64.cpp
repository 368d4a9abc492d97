/*
 * Turns bytes into base64 text, three bytes to four characters, and back, accepting only the one
 * text that Encode gives for those bytes. Both directions rest on the same alphabet, from which
 * the decoding table is built at compile time. Encode fills the whole groups in parallel and then
 * adds the one or two bytes left over. Decode checks and unpacks every quad but the last in a
 * loop, then treats the last one apart, since it alone may hold padding.
 */
#include "src/landing/projects/record/base64.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/engine/system/parallel_for.h"

namespace Tabula::Landing::Core {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six-bit values by character; anything outside the alphabet has the bit Invalid set, so one OR over a
// quad tells whether all four characters were good.
constexpr std::uint32_t Invalid = 0x100;

constexpr std::array<std::uint32_t, 256> DecodeTable() {
  std::array<std::uint32_t, 256> table{};
  // The '=' is not in the alphabet, so it stays Invalid too, and padding in the wrong place is
  // caught like any bad character.
  table.fill(Invalid);
  for (std::size_t i = 0; i < Alphabet.size(); ++i)
    table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::uint32_t>(i);
  return table;
}

constexpr std::array<std::uint32_t, 256> Values = DecodeTable();

// A plain char may be signed; without the cast a byte above 0x7F could become a huge index.
std::uint32_t ValueOf(char c) { return Values[static_cast<unsigned char>(c)]; }

std::string CharacterText(char c) {
  constexpr std::string_view Hex = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  std::string text = "0x";
  text += Hex[byte >> 4];
  text += Hex[byte & 0xF];
  if (byte >= 0x21 && byte < 0x7F) text += std::string(" '") + c + "'";
  return text;
}

[[noreturn]] void Refuse(const std::string& reason) { throw InvalidBase64Exception("Invalid base64 text: " + reason); }

[[noreturn]] void RefuseCharacterIn(std::string_view quad, std::size_t quadOffset) {
  for (std::size_t i = 0; i < quad.size(); ++i) {
    if (ValueOf(quad[i]) & Invalid) {
      Refuse((quad[i] == '=' ? std::string("misplaced padding") : "character " + CharacterText(quad[i])) +
             " at offset " + std::to_string(quadOffset + i));
    }
  }
  Refuse("bad quad at offset " + std::to_string(quadOffset));
}

// Whole groups of three bytes, each into four characters.
void EncodeGroups(const std::uint8_t* in, std::size_t groups, char* out) {
  for (const std::uint8_t* end = in + groups * 3; in != end; in += 3, out += 4) {
    // The bytes 4D 61 6E form 0x4D616E, which splits into 19, 22, 5 and 46, giving "TWFu".
    const std::uint32_t group = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
    out[0] = Alphabet[group >> 18];
    out[1] = Alphabet[(group >> 12) & 0x3F];
    out[2] = Alphabet[(group >> 6) & 0x3F];
    out[3] = Alphabet[group & 0x3F];
  }
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  // Filled with '=' from the start, so the tail below writes data characters only and the padding
  // is already there.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  // A board's PNG is encoded while the user waits, so its groups are spread over the cores in runs.
  constexpr std::size_t GroupsPerRun = 16384;
  const std::size_t groups = bytes.size() / 3;
  // Runs write separate parts of the text and need no lock. The count rounds up: 20000 groups make
  // two runs, the second of 3616.
  Engine::ParallelFor((groups + GroupsPerRun - 1) / GroupsPerRun, [&](std::size_t run) {
    const std::size_t first = run * GroupsPerRun;
    EncodeGroups(bytes.data() + first * 3, std::min(GroupsPerRun, groups - first), text.data() + first * 4);
  });
  const std::uint8_t* in = bytes.data() + groups * 3;
  char* out = text.data() + groups * 4;
  const std::size_t rest = bytes.size() % 3;
  if (rest != 0) {
    // Missing bytes count as zero bits: the single byte 4D gives 19 and 16, so "TQ==".
    const std::uint32_t group = (std::uint32_t{in[0]} << 16) | (rest == 2 ? std::uint32_t{in[1]} << 8 : 0);
    out[0] = Alphabet[group >> 18];
    out[1] = Alphabet[(group >> 12) & 0x3F];
    if (rest == 2) out[2] = Alphabet[(group >> 6) & 0x3F];
  }
  return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) Refuse("length " + std::to_string(text.size()) + " is not a multiple of 4");
  if (text.empty()) return {};

  std::size_t padding = 0;
  // The text has at least four characters here, so the second to last exists.
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 - padding);

  const std::size_t lastQuad = text.size() - 4;
  std::uint8_t* out = bytes.data();
  for (std::size_t offset = 0; offset < lastQuad; offset += 4, out += 3) {
    const std::uint32_t group = (ValueOf(text[offset]) << 18) | (ValueOf(text[offset + 1]) << 12) |
                                (ValueOf(text[offset + 2]) << 6) | ValueOf(text[offset + 3]);
    const std::uint32_t flags =
        ValueOf(text[offset]) | ValueOf(text[offset + 1]) | ValueOf(text[offset + 2]) | ValueOf(text[offset + 3]);
    // Tested before the bytes are written, and on flags rather than group, where a shifted Invalid
    // bit would mix with data bits.
    if (flags & Invalid) RefuseCharacterIn(text.substr(offset, 4), offset);
    out[0] = static_cast<std::uint8_t>(group >> 16);
    out[1] = static_cast<std::uint8_t>(group >> 8);
    out[2] = static_cast<std::uint8_t>(group);
  }

  // The last quad: its padding characters stand for zero bits that must not carry data.
  const std::string_view quad = text.substr(lastQuad);
  const std::string_view data = quad.substr(0, 4 - padding);
  std::uint32_t group = 0;
  std::uint32_t flags = 0;
  for (char c : data) {
    group = (group << 6) | ValueOf(c);
    flags |= ValueOf(c);
  }
  // Only the characters before the padding are checked, so "A===" fails here on its second
  // character.
  if (flags & Invalid) RefuseCharacterIn(data, lastQuad);
  group <<= 6 * padding;
  // After the shift "TQ==" is 0x4D0000 and passes, while "TR==" is 0x4D1000 and is refused;
  // otherwise two texts would decode to the same byte.
  if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF))) {
    Refuse("padding at offset " + std::to_string(lastQuad + data.size()) + " follows bits that are not zero");
  }
  for (std::size_t i = 0; i < 3 - padding; ++i) out[i] = static_cast<std::uint8_t>(group >> (16 - 8 * i));
  return bytes;
}

}  // namespace Tabula::Landing::Core
