#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/preferences/preferences_store.h"

namespace Engine {

// The application's one preferences store, reached from anywhere. The application opens it
// on its data folder at start and closes it when quitting; in between, changes reach the
// file only on Save. Main thread only.
class Preferences {
 public:
  Preferences() = delete;

  static constexpr std::string_view FileName = "prefs.sqlite3";

  // Creates dataDir when missing and opens <dataDir>/prefs.sqlite3, closing (and so saving)
  // a store opened earlier; a store that cannot be written opens read-only (IsReadOnly).
  // Throws PreferencesException when the folder or file is unusable.
  static void Open(const std::filesystem::path& dataDir);
  // Saves and closes; a read-only store closes without saving. If the save fails the store
  // stays open, its changes dropped, and it throws.
  static void Close();

  // Before Open and after Close these throw InvalidOperationException.
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string value);
  static std::string GetString(std::string_view key, std::string defaultValue = "");
  // key takes from's string with its first `replaced` bytes replaced by start, sharing from's stored
  // text where it can (see PreferencesStore).
  static void SetStringWithNewStart(std::string_view key, std::string_view from, std::size_t replaced,
                                    std::string_view start);
  // Shared rather than copied; null when the key is absent or holds another type.
  static std::shared_ptr<const std::string> GetSharedString(std::string_view key);
  static bool HasKey(std::string_view key);
  // Changes whenever the key's value may have changed (see PreferencesStore).
  static std::uint64_t Revision(std::string_view key);
  static std::size_t CountKeysWithPrefix(std::string_view prefix);
  // The length of the key's string without reading it; nothing when absent or of another type.
  static std::optional<std::size_t> StringSize(std::string_view key);
  // Bytes [offset, offset + length) of the key's string, cut to its end, reading no more of the file
  // than they need (see PreferencesStore).
  static std::string ReadStringPart(std::string_view key, std::size_t offset, std::size_t length);
  // A hash of everything the store holds, pending changes included, from memory (see PreferencesStore).
  static std::uint64_t ContentDigest();
  // Gives back about maxBytes of the file's free room; whether free room remains (see PreferencesStore).
  static bool ReclaimSpace(std::size_t maxBytes);
  // Between Open and Close; the one call here that may come at any time.
  static bool IsOpen();
  // Opened read-only because the file could not be written: every Save fails.
  static bool IsReadOnly();
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
  static std::vector<PreferenceEntry> Entries();
};

}  // namespace Engine
