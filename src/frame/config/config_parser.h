#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/system/exceptions.h"
#include "src/frame/config/config_field.h"

namespace Orvane::Base::Shared::Config {

// A configuration asset that cannot be read into its type. The message names the asset and,
// where there is one, the field.
class ConfigAssetException : public Engine::Exception {
 public:
  using Exception::Exception;
};

namespace detail {

// Where a value sits: the asset, and the field path inside it ("defaultConfig[1].key").
class ValuePath {
 public:
  explicit ValuePath(std::string_view asset) : asset_(asset) {}

  ValuePath Member(std::string_view name) const;
  ValuePath Element(std::size_t index) const;

  // Found values are described, never quoted: an asset may hold keys that must not reach a log.
  [[noreturn]] void Refuse(const std::string& requirement) const;
  [[noreturn]] void WrongType(std::string_view expected, const nlohmann::json& found) const;
  [[noreturn]] void UnknownField(std::string_view name) const;
  [[noreturn]] void UnknownName(const std::vector<std::string_view>& known) const;
  [[noreturn]] void BelowMinimum(double minimum) const;

 private:
  std::string Where() const;

  std::string asset_;
  std::string field_;
};

// Any JSON text, refused with the asset's name when it is not valid JSON or repeats a key within
// one object.
nlohmann::json ParseDocument(std::string_view asset, std::string_view text);

bool ReadBool(const nlohmann::json& value, const ValuePath& path);
int ReadInt(const nlohmann::json& value, const ValuePath& path);
float ReadFloat(const nlohmann::json& value, const ValuePath& path);
std::string ReadString(const nlohmann::json& value, const ValuePath& path);

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
inline constexpr bool Unsupported = false;

template <typename T>
void Read(const nlohmann::json& value, T& out, const ValuePath& path);

template <typename Owner, typename Value>
void ReadField(const nlohmann::json& value, Owner& record, const ConfigField<Owner, Value>& field, const ValuePath& path) {
  Read(value, record.*(field.member), path);
  if constexpr (std::is_arithmetic_v<Value>) {
    if (static_cast<double>(record.*(field.member)) < field.minimum) path.BelowMinimum(field.minimum);
  }
}

template <ConfigRecord T>
void ReadRecord(const nlohmann::json& object, T& record, const ValuePath& path) {
  if (!object.is_object()) path.WrongType("an object", object);
  for (const auto& item : object.items()) {
    // Named copies: a lambda may not capture structured bindings on every compiler yet.
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    const bool known = std::apply(
        [&](const auto&... field) {
          return ((field.name == key ? (ReadField(value, record, field, path.Member(key)), true) : false) || ...);
        },
        T::Fields());
    if (!known) path.UnknownField(key);
  }
}

template <ConfigEnumeration T>
T ReadEnum(const nlohmann::json& value, const ValuePath& path) {
  if (!value.is_string()) path.WrongType("a string", value);
  const auto& text = value.get_ref<const std::string&>();
  std::vector<std::string_view> known;
  for (const auto& entry : ConfigEnum<T>::Names) {
    if (entry.name == text) return entry.value;
    known.push_back(entry.name);
  }
  path.UnknownName(known);
}

template <typename T>
void Read(const nlohmann::json& value, T& out, const ValuePath& path) {
  if constexpr (std::is_same_v<T, bool>) {
    out = ReadBool(value, path);
  } else if constexpr (std::is_same_v<T, int>) {
    out = ReadInt(value, path);
  } else if constexpr (std::is_same_v<T, float>) {
    out = ReadFloat(value, path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = ReadString(value, path);
  } else if constexpr (ConfigEnumeration<T>) {
    out = ReadEnum<T>(value, path);
  } else if constexpr (ConfigRecord<T>) {
    ReadRecord(value, out, path);
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) path.WrongType("a list", value);
    // A list in the asset replaces the default list as a whole; each entry starts from its own defaults.
    T list(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) Read(value[index], list[index], path.Element(index));
    out = std::move(list);
  } else {
    static_assert(Unsupported<T>, "a config field must be bool, int, float, string, a ConfigEnum, a record or a list");
  }
}

}  // namespace detail

// The asset's JSON text read into a new T: fields missing from the text keep the defaults of a
// new T; an unknown field, a value of the wrong type or text that is not JSON throws
// ConfigAssetException naming the asset and the field.
template <ConfigRecord T>
T ParseConfig(std::string_view assetName, std::string_view text) {
  const nlohmann::json document = detail::ParseDocument(assetName, text);
  T config{};
  detail::ReadRecord(document, config, detail::ValuePath(assetName));
  return config;
}

}  // namespace Orvane::Base::Shared::Config
