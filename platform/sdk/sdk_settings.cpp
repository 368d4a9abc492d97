/*
 * Turns JSON text into typed, checked reads whose errors name the file and the key's full path.
 * Parse builds the top-level object; Section and List then make child Settings that carry the file
 * name and a longer path, so an error deep inside still points at its place. Lookups go through
 * Find, where an absent key is a null pointer and leads to the default or an empty result.
 * Children hold copies of their part of the JSON and may outlive their parent.
 */
#include "platform/sdk/sdk_settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/engine/json/json_document.h"

namespace Sdk {

Settings::Settings(std::string fileName, nlohmann::json values, std::string path)
    : fileName_(std::move(fileName)), values_(std::move(values)), path_(std::move(path)) {
  // Null passes because an absent file or section is represented by it.
  if (!values_.is_null() && !values_.is_object())
    throw SettingsException(fileName_ + ": " + (path_.empty() ? std::string("the settings") : "\"" + path_ + "\"") +
                            " must be an object");
}

Settings Settings::Parse(std::string fileName, std::string_view text) {
  nlohmann::json values;
  try {
    values = Engine::Json::ParseDocument(text);
  } catch (const Engine::Json::DocumentException& error) {
    throw SettingsException(fileName + ": " + error.Message());
  }
  // Stricter than the constructor: a file whose whole text is null parses, but is refused here
  // instead of counting as nothing set.
  if (!values.is_object()) throw SettingsException(fileName + ": the settings must be an object");
  return Settings(std::move(fileName), std::move(values));
}

const nlohmann::json* Settings::Find(std::string_view key) const {
  if (!values_.is_object()) return nullptr;
  const auto found = values_.find(key);
  // The pointer leads into values_, so it lasts only as long as this object. A key set to JSON
  // null is still found, and so fails the callers' type checks rather than taking the default.
  return found == values_.end() ? nullptr : &*found;
}

std::string Settings::PathOf(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

SettingsException Settings::MustBe(std::string_view key, std::string_view expected) const {
  return SettingsException(fileName_ + ": \"" + PathOf(key) + "\" must be " + std::string(expected));
}

double Settings::Seconds(std::string_view key, double defaultSeconds) const {
  const double seconds = Get<double>(key, defaultSeconds);
  // Written as a negation so that NaN, which compares false with everything, is refused too.
  if (!(seconds >= 0)) throw MustBe(key, "a number of seconds, not negative");
  return seconds;
}

int Settings::Count(std::string_view key, int defaultCount) const {
  const int count = Get<int>(key, defaultCount);
  if (count < 0) throw MustBe(key, "a whole number, not negative");
  return count;
}

bool Settings::FitsInt(const nlohmann::json& value) {
  // Expects an integer, which Get checks first. Large unsigned values are compared before any
  // signed conversion: 3000000000 is above 2147483647 and is refused, and a value beyond the int64
  // range cannot wrap into a valid one.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

std::string Settings::IntRange() {
  return "an integer from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
         std::to_string(std::numeric_limits<int>::max());
}

Settings Settings::Section(std::string_view key) const {
  const nlohmann::json* value = Find(key);
  if (value != nullptr && !value->is_object()) throw MustBe(key, "an object");
  // The path is kept even when the section is absent: Section("a") followed by Section("b")
  // reports its keys under "a.b".
  return Settings(fileName_, value ? *value : nlohmann::json(), PathOf(key));
}

std::vector<Settings> Settings::List(std::string_view key) const {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return {};
  if (!value->is_array()) throw MustBe(key, "a list of objects");
  std::vector<Settings> items;
  for (std::size_t index = 0; index < value->size(); ++index) {
    // The second object of "units" gets the path "units[1]", and its key "id" is then reported as
    // "units[1].id".
    const std::string itemPath = PathOf(key) + "[" + std::to_string(index) + "]";
    if (!(*value)[index].is_object())
      throw SettingsException(fileName_ + ": \"" + itemPath + "\" must be an object");
    items.emplace_back(fileName_, (*value)[index], itemPath);
  }
  return items;
}

std::map<std::string, std::string> Settings::StringMap(std::string_view key) const {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return {};
  if (!value->is_object()) throw MustBe(key, "an object of strings");
  std::map<std::string, std::string> entries;
  for (const auto& [name, text] : value->items()) {
    if (!text.is_string())
      throw SettingsException(fileName_ + ": \"" + PathOf(key) + "." + name + "\" must be a string");
    entries.emplace(name, text.get<std::string>());
  }
  return entries;
}

void Settings::CheckKeys(std::initializer_list<std::string_view> known) const {
  // Only the keys of this object are compared; a nested section needs its own call.
  if (!values_.is_object()) return;
  for (const auto& [name, value] : values_.items())
    if (std::find(known.begin(), known.end(), name) == known.end())
      throw SettingsException(fileName_ + ": unknown setting \"" + PathOf(name) + "\"");
}

}  // namespace Sdk
