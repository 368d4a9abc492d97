#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/system/exceptions.h"

namespace Sdk {

// A settings file that is unreadable, not JSON, or holds a value of the wrong type or an unknown key.
class SettingsException : public Engine::Exception {
 public:
  using Exception::Exception;
};

// One JSON object of an SDK's settings file (the whole file or a section of it). Every read names
// its default; a key that is present with the wrong type throws SettingsException naming the file
// and the key's path, so a typo in a settings file never passes silently.
class Settings {
 public:
  // `values` must be an object (or null for "nothing set").
  Settings(std::string fileName, nlohmann::json values, std::string path = "");
  // The settings in a file's text. Text that is not JSON, or whose top level is not an object,
  // throws SettingsException naming the file.
  static Settings Parse(std::string fileName, std::string_view text);

  template <typename T>
    requires std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
             std::is_same_v<T, std::string>
  T Get(std::string_view key, T defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return defaultValue;
    if constexpr (std::is_same_v<T, bool>) {
      if (!value->is_boolean()) throw MustBe(key, "true or false");
    } else if constexpr (std::is_same_v<T, int>) {
      if (!value->is_number_integer() || !FitsInt(*value)) throw MustBe(key, IntRange());
    } else if constexpr (std::is_same_v<T, double>) {
      if (!value->is_number()) throw MustBe(key, "a number");
    } else {
      if (!value->is_string()) throw MustBe(key, "a string");
    }
    return value->get<T>();
  }

  std::string Get(std::string_view key, const char* defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
  }

  // A number of seconds, which must not be negative.
  double Seconds(std::string_view key, double defaultSeconds) const;
  // A whole number (a count, or whole seconds), which must not be negative.
  int Count(std::string_view key, int defaultCount) const;

  // A nested object; empty when absent.
  Settings Section(std::string_view key) const;
  // A list of objects; empty when absent.
  std::vector<Settings> List(std::string_view key) const;
  // An object whose members are all strings, in key order; empty when absent.
  std::map<std::string, std::string> StringMap(std::string_view key) const;

  // Throws SettingsException for the first key that is not among `known`.
  void CheckKeys(std::initializer_list<std::string_view> known) const;

  // The error for a key whose value is not what it must be: names the file and the key's path,
  // never the value (settings may hold tokens and device identifiers).
  SettingsException MustBe(std::string_view key, std::string_view requirement) const;

  const std::string& FileName() const { return fileName_; }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  std::string PathOf(std::string_view key) const;
  static bool FitsInt(const nlohmann::json& value);
  static std::string IntRange();

  std::string fileName_;
  nlohmann::json values_;
  std::string path_;
};

}  // namespace Sdk
