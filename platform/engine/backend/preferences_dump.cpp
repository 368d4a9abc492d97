#include "platform/engine/backend/preferences_dump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/system/utf8.h"

namespace Engine::Backend {
namespace {

// Through the float's shortest text, so that 0.1f shows as 0.1 and not as the double nearest it.
nlohmann::ordered_json FloatJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  const std::string text = ToText(value);
  double widened = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  return widened;
}

nlohmann::ordered_json ValueJson(const PreferenceValue& value) {
  return std::visit(
      [](const auto& typed) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, float>)
          return FloatJson(typed);
        else if constexpr (std::is_same_v<T, std::string>)
          return IsUtf8(typed) ? nlohmann::ordered_json(typed)
                               : nlohmann::ordered_json{{"not UTF-8", WithInvalidUtf8Replaced(typed)}};
        else
          return typed;
      },
      value);
}

}  // namespace

nlohmann::ordered_json PreferencesJson(const std::vector<PreferenceEntry>& entries,
                                       const std::vector<UnreadableEntry>& unreadable) {
  // Sound values are plain JSON values; every marked one is an object, which no sound value is.
  std::vector<std::pair<std::string_view, nlohmann::ordered_json>> values;
  values.reserve(entries.size() + unreadable.size());
  for (const auto& entry : entries) values.emplace_back(entry.key, ValueJson(entry.value));
  for (const auto& entry : unreadable)
    values.emplace_back(entry.key, nlohmann::ordered_json{{"unreadable", entry.reason}});
  std::ranges::stable_sort(values, {}, &std::pair<std::string_view, nlohmann::ordered_json>::first);
  auto json = nlohmann::ordered_json::object();
  for (auto& [key, value] : values) {
    if (IsUtf8(key)) {
      json[std::string(key)] = std::move(value);
      continue;
    }
    // Keys that differ only in their invalid bytes would print alike: each gets a name of its own.
    std::string name = WithInvalidUtf8Replaced(key);
    for (int copy = 2; json.contains(name); ++copy) name = WithInvalidUtf8Replaced(key) + " (" + std::to_string(copy) + ")";
    json[name] = nlohmann::ordered_json{{"key not UTF-8", std::move(value)}};
  }
  return json;
}

std::string DumpPreferences(const std::filesystem::path& dataDir) {
  std::error_code error;
  const auto folder = std::filesystem::status(dataDir, error);
  if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder))
    throw PreferencesException("Cannot read preferences: the data folder '" + dataDir.string() + "' is not a folder");
  const auto file = dataDir / Preferences::FileName;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return "{}";
  // Through a connection of its own that never writes, so that it needs no lock on the folder.
  const PreferencesStore store(file, PreferencesStore::Access::ReadOnly);
  return PreferencesJson(store.Entries(), store.UnreadableEntries()).dump();
}

}  // namespace Engine::Backend
