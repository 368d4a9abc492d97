/*
 * Decides whether a kept board is in the store already, by comparing its number or digest with the
 * record that Parse reads and Text writes.
 */
#include "src/board/recovery/kept_board_ids.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Tabula::Slate::Infrastructure {
namespace {

bool IsDigest(std::string_view text) {
  return text.size() == 16 &&
         std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

KeptBoardId KeptBoardId::OfBytes(std::span<const std::uint8_t> board) {
  // FNV-1a: the same bytes give the same digest in every run, and another board another one.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::uint8_t byte : board) hash = (hash ^ byte) * 0x100000001b3ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return {0, text};
}

StoredBoards StoredBoards::Parse(std::string_view text) {
  StoredBoards stored;
  // Without a space the whole text is the number. from_chars has to use all of it, so an empty
  // text, "12x" and "-1" read as nothing stored.
  const std::string_view number = text.substr(0, text.find(' '));
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), stored.highest);
  if (error != std::errc{} || end != number.data() + number.size() || stored.highest > KeptBoardId::LargestNumber)
    return {};
  if (number.size() == text.size()) return stored;
  const std::string_view digest = text.substr(number.size() + 1);
  if (!IsDigest(digest)) return {};
  stored.digest = digest;
  return stored;
}

std::string StoredBoards::Text() const { return std::to_string(highest) + (digest.empty() ? "" : " " + digest); }

bool StoredBoards::Holds(const KeptBoardId& id) const {
  // With highest at 12, the numbers 9 and 12 are held and 13 is not; an id with neither number nor
  // digest never is.
  if (id.number != 0) return id.number <= highest;
  return !id.digest.empty() && id.digest == digest;
}

// The number can only grow, while the digest is replaced, so one digest is remembered at a time.
StoredBoards StoredBoards::With(const KeptBoardId& id) const {
  StoredBoards with = *this;
  if (id.number != 0)
    with.highest = std::max(highest, id.number);
  else
    with.digest = id.digest;
  return with;
}

}  // namespace Tabula::Slate::Infrastructure
