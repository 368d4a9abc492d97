#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/preferences/large_values.h"
#include "platform/engine/preferences/pending_changes.h"
#include "platform/engine/preferences/preferences_exception.h"
#include "platform/engine/preferences/sqlite_database.h"

namespace Engine {

using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;

  bool operator==(const PreferenceEntry&) const = default;
};

// A key whose stored value the store cannot take, with why in a few words.
struct UnreadableEntry {
  std::string key;
  std::string reason;

  bool operator==(const UnreadableEntry&) const = default;
};

// Typed values under string keys, kept in one SQLite file. Opening reads the keys and the small values;
// a large string is kept as a short head in its key's row and a body in a table of bodies, read when it
// is asked for and held in memory only while someone holds it. Keys whose large values agree after the
// head share one body, so that a value moved to another key with a new head (a record renumbered)
// writes a small row, not the whole value again. Changes stay in memory (and are what reads see) until
// Save writes the changed keys in one transaction. Destroying the store drops unsaved changes. Used
// from one thread.
//
// Two classes do the work: PendingChanges, the journal of what each key holds and what the file holds
// for the keys changed since the last save, and LargeValues, the heads and bodies of the long strings.
// Beyond their own invariants the store keeps these, checked after every change in debug builds:
//  - every stored string of the journal, held now or by the file, names a body of LargeValues with
//    the length it says, and every body of LargeValues is named by a value the file holds;
//  - a string the file holds whole in its key's row is short (LargeBytes at most), unless the file has
//    the first layout and is open for reading only.
class PreferencesStore {
 public:
  enum class Access {
    // Creates the file when missing. An existing file that cannot be opened for writing (a full
    // disk, a write-protected file or folder) is opened read-only instead, with a warning.
    Writable,
    // Reads an existing file without ever writing to it.
    ReadOnly,
  };

  // Throws PreferencesException when the file cannot be opened or read. A writable file of an
  // earlier layout (every value whole in its key's row, or bodies without their lengths in the keys'
  // rows) is brought to this one in one transaction, then rebuilt once so that it gives back the room
  // of deleted values; one opened for reading is read as it is, and so is one whose folder lacks the
  // room the bringing up needs (it opens read-only, with a warning). A file of a newer layout is never
  // brought down nor written: it opens read-only when its tables read as this layout's, and fails
  // otherwise. A value the store cannot take (an integer beyond 32 bits, a value of another SQLite
  // type, a long string whose body is gone) leaves its key unreadable, with one warning, and the
  // rest of the store as it is.
  explicit PreferencesStore(std::filesystem::path file, Access access = Access::Writable);

  // True when nothing can be saved: every Save fails.
  bool IsReadOnly() const { return readOnlyReason_.has_value(); }

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) {
    Set(key, std::make_shared<const std::string>(std::move(value)));
  }

  // A key that is absent or holds a value of another type reads as the default. Reading a large
  // value that nobody holds reads the file, which throws PreferencesException when it fails.
  int GetInt(std::string_view key, int defaultValue = 0) const { return Get(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const { return Get(key, defaultValue); }
  std::string GetString(std::string_view key, std::string defaultValue = "") const {
    const auto text = GetSharedString(key);
    return text ? *text : std::move(defaultValue);
  }
  // Sets key to the string of from with its first `replaced` bytes replaced by start; nothing when
  // from holds no string. A large value whose replaced bytes lie in its head, saved or itself moved so,
  // is not read nor copied: the new value names from's body in the file, and is read from there when
  // asked for. A small row written on saving, whatever the value's length.
  void SetStringWithNewStart(std::string_view key, std::string_view from, std::size_t replaced,
                             std::string_view start);

  // The string itself, shared rather than copied; null when the key is absent or holds another type.
  std::shared_ptr<const std::string> GetSharedString(std::string_view key) const;

  bool HasKey(std::string_view key) const { return changes_.Find(key) != nullptr; }
  // A number naming the key's value as it stands: it changes whenever the value may have changed (a
  // set, a delete, a failed save that brings back what the file holds, a store opened afresh) and is
  // never given twice in a process, by this store or another. 0 when the key is absent. What a caller
  // learnt of a value holds while its revision is the same.
  std::uint64_t Revision(std::string_view key) const;
  // How many keys begin with prefix; its work grows with that number, not with the store's size.
  std::size_t CountKeysWithPrefix(std::string_view prefix) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The length of the key's string; nothing when the key is absent or holds another type. Never reads the file.
  std::optional<std::size_t> StringSize(std::string_view key) const;
  // Bytes [offset, offset + length) of the key's string, cut to its end ("" past the end, "" when absent or
  // not a string). Bytes inside the head, or a value held in memory, come from memory; the rest is read from
  // the body with SQLite's incremental blob I/O at their offset, so that reading the end of a long value
  // neither reads nor copies its start. Throws PreferencesException when the file cannot be read.
  std::string ReadStringPart(std::string_view key, std::size_t offset, std::size_t length) const;

  // A hash of every key, every small value, every head and every body's identity (its row and length),
  // pending changes included: the same for two stores opened on copies of one file, and another after
  // any change, saved or pending. Never reads a body.
  std::uint64_t ContentDigest() const;

  // Writes every pending change at once or none of them. On failure the pending changes are
  // dropped, so that reads again see what the file holds, and PreferencesException is thrown.
  // On a read-only store every Save fails, with changes or without.
  void Save();

  // Gives back to the system about maxBytes (at least a page) of the room that deleted values left free
  // in the file, and answers whether free room remains. Costs nothing when no save since the last answer
  // of false can have freed any; a read-only store does nothing. Throws PreferencesException when the
  // file cannot be written.
  bool ReclaimSpace(std::size_t maxBytes);

  // Every entry, pending changes included, sorted by key.
  std::vector<PreferenceEntry> Entries() const;
  // The keys of the file whose values cannot be read, sorted by key. Such a key reads as absent and
  // is left in the file as it is until it is set or deleted.
  std::vector<UnreadableEntry> UnreadableEntries() const;

  // The bytes free for this process on the file system holding a folder; nothing when it cannot be
  // told. Bringing up a file of an earlier layout asks it first.
  using FreeBytesOf = std::optional<std::uintmax_t> (*)(const std::filesystem::path& folder);
  // Puts another in place of the system's (statvfs), as tests do; null puts the system's back.
  // Answers the one it replaces.
  static FreeBytesOf SetFreeBytesOf(FreeBytesOf freeBytesOf);

  // Throws std::logic_error naming the first invariant of the store or of the classes it is made of that does not hold.
  void CheckInvariants() const;

 private:
  using Text = std::shared_ptr<const std::string>;

  void Set(std::string_view key, HeldValue value);
  // Whether the key holds value already; a long value nobody holds is not read just to compare.
  bool Holds(const PendingChanges::Entry& entry, const HeldValue& value) const;
  // The string of a value that holds one, read from its body when nobody holds it; null otherwise.
  Text Resolve(const HeldValue& value) const;
  // After each change, in debug builds.
  void Checked() const;

  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    const PendingChanges::Entry* entry = changes_.Find(key);
    const T* typed = entry ? std::get_if<T>(&entry->value) : nullptr;
    return typed ? *typed : defaultValue;
  }

  // Answers why the file is only to be read, when it is, before anything is written to it.
  std::optional<std::string> Open(SqliteDatabase::Mode mode);
  void OpenForReading();
  std::optional<std::string> ConfigureConnection();
  // Why the folder lacks the room for bringing the file up to this layout; nothing when it has it.
  std::optional<std::string> MissingRoomToBringUp() const;
  // The key's value cannot be read: it is kept aside, with one warning.
  void LoadUnreadable(std::string key, std::string reason);
  // The warning for a key, or its text, that is not UTF-8.
  std::string NotUtf8(std::string_view key) const;
  // The unreadable key is set or deleted: its row goes in the next save.
  void Replacing(std::string_view key);
  // Turns on the giving back of free pages, which a file gets only when it is rebuilt.
  void Compact();
  bool HasTable();
  void Load();
  std::map<std::string_view, StoredString> WriteChanges();

  std::filesystem::path file_;
  // Reads of large values go to the file on demand; that is no change to what the store holds.
  mutable std::optional<SqliteDatabase> database_;
  PendingChanges changes_;
  LargeValues large_;
  // Set by each save and by opening; cleared once the file is found to have no free pages.
  bool mayHaveFreePages_ = false;
  // A file of the first layout opened for reading, read as it is: its long strings are whole in their rows.
  bool firstLayout_ = false;
  std::optional<std::string> readOnlyReason_;
  // The file's keys whose values cannot be read, with why; none of them is in changes_.
  std::map<std::string, std::string, std::less<>> unreadable_;
  // Unreadable keys set or deleted since the last save, with their reasons: their rows are removed
  // in the save, and a failed save brings them back.
  std::map<std::string, std::string, std::less<>> replacedUnreadable_;
};

}  // namespace Engine
