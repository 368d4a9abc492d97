#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/preferences/preferences_exception.h"
#include "platform/engine/preferences/sqlite_database.h"
#include "platform/engine/preferences/sqlite_reader_pool.h"

namespace Engine {

using PreferenceValue = std::variant<int, float, std::string>;

// What reading one of several strings at once gave. The text lies in the reader's buffer or in the
// store's memory and stays valid only while the function it is handed to runs.
struct StringRead {
  std::optional<std::string_view> text;         // none when the key is absent or holds another type
  std::optional<PreferencesException> failure;  // set when its value could not be read from the file
};

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;

  bool operator==(const PreferenceEntry&) const = default;
};

// Typed values under string keys, kept in one SQLite file. Opening reads the keys and the small values;
// a large string is kept as a short head in its key's row and a body in a table of bodies, read when it
// is asked for and held in memory only while someone holds it. Keys whose large values agree after the
// head share one body, so that a value moved to another key with a new head (a record renumbered)
// writes a small row, not the whole value again, when the mover holds the value it moved (its
// GetSharedString) until the save. Changes stay in memory (and are what reads see) until Save writes
// the changed keys in one transaction. Destroying the store drops unsaved changes. Used from one thread.
class PreferencesStore {
 public:
  enum class Access {
    // Creates the file when missing. An existing file that cannot be opened for writing (a full
    // disk, a write-protected file or folder) is opened read-only instead, with a warning.
    Writable,
    // Reads an existing file without ever writing to it.
    ReadOnly,
  };

  // Throws PreferencesException when the file cannot be opened or read. A writable file of the
  // earlier layout, with every value whole in its key's row, is brought to this one in one
  // transaction; one opened for reading is read as it is.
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
  // from holds no string. A saved large value whose replaced bytes lie in its head is not read nor
  // copied: the new value names from's body in the file, and is read from there when asked for.
  void SetStringWithNewStart(std::string_view key, std::string_view from, std::size_t replaced,
                             std::string_view start);

  // The string itself, shared rather than copied; null when the key is absent or holds another type.
  std::shared_ptr<const std::string> GetSharedString(std::string_view key) const;
  // The strings of keys, as GetSharedString gives them, each handed to use(i, read) as soon as it is
  // there: those that must come from the file are read on several threads at once, each with a reader
  // of its own, ReadersAtOnce at most, and nothing read is kept. use runs once for each key, on any
  // thread, several at once.
  void ReadStrings(std::span<const std::string> keys, const std::function<void(std::size_t, const StringRead&)>& use) const;
  // Each reader holds a connection and a buffer as large as the largest value it has read.
  static constexpr std::size_t ReadersAtOnce = 6;

  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
  // A number naming the key's value as it stands: it changes whenever the value may have changed (a
  // set, a delete, a failed save that brings back what the file holds, a store opened afresh) and is
  // never given twice in a process, by this store or another. 0 when the key is absent. What a caller
  // learnt of a value holds while its revision is the same.
  std::uint64_t Revision(std::string_view key) const;
  // How many keys begin with prefix; its work grows with that number, not with the store's size.
  std::size_t CountKeysWithPrefix(std::string_view prefix) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every pending change at once or none of them. On failure the pending changes are
  // dropped, so that reads again see what the file holds, and PreferencesException is thrown.
  // On a read-only store every Save fails, with changes or without.
  void Save();

  // Every entry, pending changes included, sorted by key.
  std::vector<PreferenceEntry> Entries() const;

 private:
  using Text = std::shared_ptr<const std::string>;
  // A large value not yet saved that is a new head before the body of a saved one.
  struct HeadOnBody {
    std::string head;
    std::int64_t body = 0;
    bool operator==(const HeadOnBody&) const = default;
  };
  // Nothing for a key deleted since the last save; a null Text for a saved large value, which is in
  // its body.
  using Value = std::variant<std::monostate, int, float, Text, HeadOnBody>;

  struct Entry {
    Value value;
    std::int64_t savedBody = 0;                  // the body row of the saved value; 0 when it has none
    std::string savedHead;                       // the saved value's start, kept in its key's row
    std::weak_ptr<const std::string> savedText;  // the saved large value, while someone holds it
    std::uint64_t revision = NextRevision();
  };
  static std::uint64_t NextRevision();

  void Set(std::string_view key, Value value);
  Entry* Find(std::string_view key) const;
  // Where an entry's string is: in memory, or a head and a body to read; neither for an entry that
  // holds no string.
  struct StringSource {
    Text inMemory;
    const std::string* head = nullptr;
    std::int64_t body = 0;
  };
  StringSource SourceOf(const Entry& entry) const;
  // The string of an entry that holds one, read from its body when nobody holds it.
  Text Resolve(Entry& entry) const;
  // Reads the body into out from at on (see SqliteDatabase::ReadBlob); answers its size.
  std::size_t ReadBody(SqliteDatabase& connection, std::int64_t body, std::string& out, std::size_t at) const;

  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    const Entry* entry = Find(key);
    const T* typed = entry ? std::get_if<T>(&entry->value) : nullptr;
    return typed ? *typed : defaultValue;
  }

  // What the file holds for key, kept the first time key changes after a Save.
  void Remember(std::string_view key, std::optional<Value> stored);
  void DropChanges();

  void Open(SqliteDatabase::Mode mode);
  void OpenForReading();
  void ConfigureConnection();
  bool HasTable();
  bool HasBodies();
  void Load();
  // The body row a written large value names, after a head of headBytes in its key's row.
  struct WrittenBody {
    std::int64_t id = 0;
    std::size_t headBytes = 0;
  };
  using WrittenBodies = std::map<std::string_view, WrittenBody>;
  WrittenBodies WriteChanges();
  std::set<std::int64_t> UnnamedBodies(const WrittenBodies& bodyOfKey) const;
  void KeepSavedState(const WrittenBodies& bodyOfKey);

  std::filesystem::path file_;
  // Reads of large values go to the file on demand; that is no change to what the store holds.
  mutable std::optional<SqliteDatabase> database_;
  // For reading bodies on several threads; none where other connections cannot share the file.
  mutable std::optional<SqliteReaderPool> readers_;
  mutable std::map<std::string, Entry, std::less<>> entries_;
  // Every key changed since the last Save, with what memory held for it from the file (nothing: absent).
  std::map<std::string, std::optional<Value>, std::less<>> stored_;
  bool clearedAll_ = false;
  std::optional<std::string> readOnlyReason_;
};

}  // namespace Engine
