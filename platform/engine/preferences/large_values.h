#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/preferences/sqlite_database.h"

namespace Engine {

// A long string as the file keeps it: a head in its key's row and the rest, its body, in the table of
// bodies. A value moved with a new start of another length keeps its body, so heads differ in length:
// the value is its head and then its body, whatever the head's length.
struct StoredString {
  std::string head;
  std::int64_t body = 0;  // the body's row
  std::size_t bodySize = 0;

  std::size_t Size() const { return head.size() + bodySize; }
  bool operator==(const StoredString&) const = default;
};

// The store's long strings: how one is cut into a head and a body, the bodies the file holds, reading
// them whole or in part, the texts read or written that someone still holds, sharing a body between
// values that agree after their heads, and removing the bodies that no value names. Bodies are written
// and removed only inside the store's saving transaction; Commit or Abandon follows it. It throws
// SqliteError; the store turns that into its own failures.
//
// Invariants, checked by CheckInvariants:
//  - bodies_ is every body a saved value names, once each and by row, with its length in bytes, which
//    is more than LargeBytes - HeadBytes; the file holds each (the store checks the first half against
//    its values);
//  - held_ names only bodies of bodies_; a held text still alive is its head of headBytes followed by
//    that body, so it is headBytes + the body's length long;
//  - outside a save nothing is staged: written_ and removed_ are empty.
class LargeValues {
 public:
  using Text = std::shared_ptr<const std::string>;

  // A string longer than LargeBytes keeps its first HeadBytes in its key's row and the rest as a body.
  // The layout is part of the file.
  static constexpr std::size_t LargeBytes = 1024;
  static constexpr std::size_t HeadBytes = 64;
  static bool IsLarge(std::string_view text) { return text.size() > LargeBytes; }

  // The body a saved value names, as the file is opened; FinishLoading follows the last.
  void Load(const StoredString& value);
  void FinishLoading();
  void Clear();

  // The value's text, when someone still holds it; null otherwise. Never reads the file.
  Text Held(const StoredString& value) const;
  // The value's text: held, or read from the file through connection and held from then on while
  // someone holds it.
  Text Read(SqliteDatabase& connection, const StoredString& value) const;
  // Reads the value's body into out from at on (see SqliteDatabase::ReadBlob); answers its size.
  static std::size_t ReadBody(SqliteDatabase& connection, const StoredString& value, std::string& out, std::size_t at);
  // Bytes [offset, offset + length) of the value, cut to its end: those of its head, or of a held
  // text, from memory, the rest from its body at their offset.
  std::string ReadRange(SqliteDatabase& connection, const StoredString& value, std::size_t offset,
                       std::size_t length) const;

  // Inside the saving transaction: the stored form of a long text. It names the body of one of
  // reusable that a held text shares with it after a head of that text's length (a value moved to
  // another key with a new head, by a mover that holds it), or one written now.
  StoredString Write(SqliteDatabase& connection, const Text& text, std::span<const StoredString> reusable);
  // Inside the saving transaction, once every value is written: removes the bodies that no value of
  // named names.
  void Collect(SqliteDatabase& connection, const std::set<std::int64_t>& named);
  // The saving transaction was committed: what it wrote and removed is what the file holds.
  void Commit();
  // It was rolled back: nothing of it is.
  void Abandon();

  struct Body {
    std::int64_t id = 0;
    std::size_t size = 0;
  };
  // Each saved body with its length, by row.
  std::span<const Body> Bodies() const { return bodies_; }
  // The saved body's length; nothing for a row that holds none.
  std::optional<std::size_t> BodySize(std::int64_t body) const;

  // Throws std::logic_error naming the first invariant that does not hold.
  void CheckInvariants() const;

 private:
  struct HeldText {
    std::weak_ptr<const std::string> text;
    std::size_t headBytes = 0;
  };
  // Keeps text among held as the body's, after a head of headBytes.
  static void Hold(std::multimap<std::int64_t, HeldText>& held, std::int64_t body, const Text& text,
                   std::size_t headBytes);

  // Sorted by row, each once: a table of a thousand bodies is made at every opening.
  std::vector<Body> bodies_;
  // Texts read or saved, by body: a body shared by values of different heads may have several.
  mutable std::multimap<std::int64_t, HeldText> held_;
  // Staged by the save under way.
  std::map<std::int64_t, std::size_t> written_;
  std::multimap<std::int64_t, HeldText> heldWritten_;
  std::vector<std::int64_t> removed_;
};

}  // namespace Engine
