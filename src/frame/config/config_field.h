#pragma once

#include <array>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>

// How a configuration asset type lists its fields. A config type is a plain struct whose member
// initialisers are the defaults of a new asset, plus one static table naming each field:
//
//   struct AppRateConfig {
//     int SessionsToSnooze = 6;
//     std::string EmailRecipient;
//     static constexpr auto Fields() {
//       return std::tuple{Config::Field("SessionsToSnooze", &AppRateConfig::SessionsToSnooze),
//                         Config::Field("EmailRecipient", &AppRateConfig::EmailRecipient)};
//     }
//   };
//
// A number field may name its smallest value: Config::Field("SessionsToSnooze", &..., AtLeast{0}).
// Field values may be bool, int, float, std::string, an enumeration with a ConfigEnum table, a
// record type with its own Fields() table, or a std::vector of any of these.
namespace Orvane::Base::Shared::Config {

// The smallest value a number field takes: a delay or a count below zero is refused, not used.
struct AtLeast {
  double minimum;
};

template <typename Owner, typename Value>
struct ConfigField {
  std::string_view name;
  Value Owner::*member;
  double minimum = std::numeric_limits<double>::lowest();
};

template <typename Owner, typename Value>
constexpr ConfigField<Owner, Value> Field(std::string_view name, Value Owner::*member) {
  return {name, member};
}

template <typename Owner, typename Value>
  requires std::is_arithmetic_v<Value> && (!std::is_same_v<Value, bool>)
constexpr ConfigField<Owner, Value> Field(std::string_view name, Value Owner::*member, AtLeast floor) {
  return {name, member, floor.minimum};
}

// The names under which an enumeration's values are written in an asset. Specialise it beside
// the enumeration's config type:
//
//   template <> struct ConfigEnum<AdPosition> {
//     static constexpr std::array Names{EnumName{"Top", AdPosition::Top}, EnumName{"Bottom", AdPosition::Bottom}};
//   };
template <typename Enum>
struct ConfigEnum;

template <typename Enum>
struct EnumName {
  std::string_view name;
  Enum value;
};
// Spelt out for compilers that do not deduce an aggregate's arguments yet (clang before 17).
template <typename Enum>
EnumName(std::string_view, Enum) -> EnumName<Enum>;

template <typename T>
concept ConfigRecord = requires { std::tuple_size<decltype(T::Fields())>::value; };

template <typename T>
concept ConfigEnumeration = std::is_enum_v<T> && requires { ConfigEnum<T>::Names; };

}  // namespace Orvane::Base::Shared::Config
