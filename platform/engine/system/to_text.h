#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>

// Text forms shared by logs, messages and ToString: booleans as "True"/"False",
// floating point in the shortest form that reads back to the same value, integers in decimal.
namespace Engine {

inline std::string ToText(bool value) { return value ? "True" : "False"; }

template <std::floating_point F>
std::string ToText(F value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc{}) return "NaN";
  return std::string(buffer, end);
}

template <std::integral I>
  requires(!std::same_as<I, bool>)
std::string ToText(I value) {
  return std::to_string(value);
}

inline std::string ToText(std::string_view value) { return std::string(value); }
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }

template <typename T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

template <HasToString T>
std::string ToText(const T& value) {
  return value.ToString();
}

template <typename T>
concept Printable = requires(const T& value) {
  { ToText(value) } -> std::convertible_to<std::string>;
};

}  // namespace Engine
