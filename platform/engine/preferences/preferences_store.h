#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/preferences/preferences_exception.h"
#include "platform/engine/preferences/sqlite_database.h"

namespace Engine {

using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;

  bool operator==(const PreferenceEntry&) const = default;
};

// Typed values under string keys, kept in one SQLite file. The whole table is read at
// construction; changes stay in memory (and are what reads see) until Save writes the
// changed keys in one transaction. Destroying the store drops unsaved changes.
// Used from one thread.
class PreferencesStore {
 public:
  enum class Access {
    // Creates the file when missing. An existing file that cannot be opened for writing (a full
    // disk, a write-protected file or folder) is opened read-only instead, with a warning.
    Writable,
    // Reads an existing file without ever writing to it.
    ReadOnly,
  };

  // Throws PreferencesException when the file cannot be opened or read.
  explicit PreferencesStore(std::filesystem::path file, Access access = Access::Writable);

  // True when nothing can be saved: every Save fails.
  bool IsReadOnly() const { return readOnlyReason_.has_value(); }

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

  // A key that is absent or holds a value of another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const { return Get(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const { return Get(key, defaultValue); }
  std::string GetString(std::string_view key, std::string defaultValue = "") const {
    return Get(key, std::move(defaultValue));
  }

  bool HasKey(std::string_view key) const { return entries_.contains(key); }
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
  void Set(std::string_view key, PreferenceValue value);

  template <typename T>
  T Get(std::string_view key, T defaultValue) const {
    auto entry = entries_.find(key);
    if (entry == entries_.end()) return defaultValue;
    const T* value = std::get_if<T>(&entry->second);
    return value ? *value : defaultValue;
  }

  // The value the file holds for key, kept the first time key changes after a Save.
  void Remember(std::string_view key, std::optional<PreferenceValue> stored);
  void DropChanges();

  void Open(SqliteDatabase::Mode mode);
  void OpenForReading();
  void ConfigureConnection();
  bool HasTable();
  void Load();
  void WriteChanges();

  std::filesystem::path file_;
  std::optional<SqliteDatabase> database_;
  std::map<std::string, PreferenceValue, std::less<>> entries_;
  // Every key changed since the last Save, with what the file holds for it (nothing: absent).
  std::map<std::string, std::optional<PreferenceValue>, std::less<>> stored_;
  bool clearedAll_ = false;
  std::optional<std::string> readOnlyReason_;
};

}  // namespace Engine
