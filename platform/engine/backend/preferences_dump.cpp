#include "platform/engine/backend/preferences_dump.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <variant>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/to_text.h"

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

}  // namespace

nlohmann::ordered_json PreferencesJson(const std::vector<PreferenceEntry>& entries) {
  auto json = nlohmann::ordered_json::object();
  for (const auto& entry : entries) {
    json[entry.key] = std::visit(
        [](const auto& value) -> nlohmann::ordered_json {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>)
            return FloatJson(value);
          else
            return value;
        },
        entry.value);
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
  return PreferencesJson(store.Entries()).dump();
}

}  // namespace Engine::Backend
