#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tabula::Slate::Infrastructure {

// What tells one kept board from another. A board keeps the number its note gives it, the same for
// every write while one drawing is open and larger than any number before it; a board whose note gives
// none (a note that cannot be read, or one from before numbers) is told by a digest of its bytes.
struct KeptBoardId {
  // Far more drawings than a phone will ever keep, and far from where one more would wrap: a number past
  // it in a note or the store is damage, and would make every later board count as stored.
  static constexpr std::uint64_t LargestNumber = std::uint64_t{1} << 53;

  std::uint64_t number = 0;  // 0 when the note gives none
  std::string digest;        // for a board without a number

  static KeptBoardId Numbered(std::uint64_t number) { return {number, {}}; }
  static KeptBoardId OfBytes(std::span<const std::uint8_t> board);

  friend bool operator==(const KeptBoardId&, const KeptBoardId&) = default;
};

// The kept boards the store holds already, as the saves that stored them recorded it under Key, in the
// same save as the drawing: the highest number stored (every lower one is stored or was never left
// behind), and the digest of the last one stored without a number. The text is the number, then a
// space and the digest when there is one: "12" or "12 9f86d081884c7d65".
class StoredBoards {
 public:
  static constexpr std::string_view Key = "recovery/stored";

  // A text that is not of that form, or a number past KeptBoardId::LargestNumber, reads as nothing stored.
  static StoredBoards Parse(std::string_view text);
  std::string Text() const;

  bool Holds(const KeptBoardId& id) const;
  // These and the id.
  StoredBoards With(const KeptBoardId& id) const;
  std::uint64_t HighestNumber() const { return highest; }

  friend bool operator==(const StoredBoards&, const StoredBoards&) = default;

 private:
  std::uint64_t highest = 0;
  std::string digest;
};

}  // namespace Tabula::Slate::Infrastructure
