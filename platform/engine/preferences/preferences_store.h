#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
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
  // Throws PreferencesException when the file cannot be opened, read or written.
  explicit PreferencesStore(std::filesystem::path file);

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
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every pending change at once or none of them. On failure the changes stay
  // pending, so a later Save can retry, and PreferencesException is thrown.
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

  void ConfigureConnection();
  void Load();
  void WriteChanges();

  std::filesystem::path file_;
  SqliteDatabase database_;
  std::map<std::string, PreferenceValue, std::less<>> entries_;
  std::set<std::string, std::less<>> changedKeys_;
  bool clearedAll_ = false;
};

}  // namespace Engine
