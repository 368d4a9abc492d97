#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/system/to_text.h"

// What Maybe and the sequence operations need to know about an element type: whether it has a null
// reference, its default equality and hashing, and its text.
namespace Orvane::Utils {

// Null references are those of raw pointers, smart pointers and std::function; an expired weak_ptr
// counts as null. Other handle types opt in by specialising NullTraits.
template <typename T>
struct NullTraits {
  static constexpr bool Nullable = false;
};

struct ComparesWithNull {
  static constexpr bool Nullable = true;
  template <typename T>
  static bool IsNull(const T& value) {
    return value == nullptr;
  }
};

template <typename T>
  requires std::is_pointer_v<T> || std::is_null_pointer_v<T>
struct NullTraits<T> : ComparesWithNull {};
template <typename T>
struct NullTraits<std::shared_ptr<T>> : ComparesWithNull {};
template <typename T, typename D>
struct NullTraits<std::unique_ptr<T, D>> : ComparesWithNull {};
template <typename S>
struct NullTraits<std::function<S>> : ComparesWithNull {};

template <typename T>
struct NullTraits<std::weak_ptr<T>> {
  static constexpr bool Nullable = true;
  static bool IsNull(const std::weak_ptr<T>& value) { return value.expired(); }
};

template <typename T>
concept NullableReference = NullTraits<T>::Nullable;

template <typename T>
bool IsNullReference(const T& value) {
  if constexpr (NullableReference<T>) {
    return NullTraits<T>::IsNull(value);
  } else {
    return false;
  }
}

template <typename T>
inline constexpr bool IsOptional = false;
template <typename T>
inline constexpr bool IsOptional<std::optional<T>> = true;

// Default equality is ==, except that a NaN equals a NaN: equality must stay reflexive for hashing.
template <typename T>
bool DefaultEquals(const T& a, const T& b) {
  if constexpr (std::floating_point<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else {
    return a == b;
  }
}

template <typename T>
concept HasGetHashCode = requires(const T& value) {
  { value.GetHashCode() } -> std::convertible_to<std::int32_t>;
};

inline std::int32_t FoldHash(std::uint64_t bits) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// Default hashing, 32 bits wide and agreeing with DefaultEquals:
//   bool: true 1, false 0.  Integers up to 32 bits: their value; wider ones: low half XOR high half.
//   Floating point: 0 for both zeros, one value for every NaN, otherwise the double's bits folded.
//   std::string and std::string_view: h = 31 * h + byte over the bytes, so "" hashes to 0.
//   Raw and smart pointers: the address folded, so null hashes to 0 (identity, like their ==).
//   Types with GetHashCode() use it; anything else folds its std::hash.
template <typename T>
std::int32_t DefaultHash(const T& value) {
  if constexpr (std::same_as<T, bool>) {
    return value ? 1 : 0;
  } else if constexpr (std::is_enum_v<T>) {
    return DefaultHash(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::integral<T>) {
    if constexpr (sizeof(T) <= sizeof(std::int32_t)) {
      return static_cast<std::int32_t>(value);
    } else {
      return FoldHash(static_cast<std::uint64_t>(value));
    }
  } else if constexpr (std::floating_point<T>) {
    if (value == 0) return 0;
    const double canonical = std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(value);
    return FoldHash(std::bit_cast<std::uint64_t>(canonical));
  } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
    std::uint32_t hash = 0;
    for (const char c : value) hash = hash * 31u + static_cast<unsigned char>(c);
    return static_cast<std::int32_t>(hash);
  } else if constexpr (std::is_pointer_v<T>) {
    return FoldHash(reinterpret_cast<std::uintptr_t>(value));
  } else if constexpr (NullableReference<T> && requires { value.get(); }) {
    return DefaultHash(value.get());
  } else if constexpr (HasGetHashCode<T>) {
    return value.GetHashCode();
  } else {
    return FoldHash(std::hash<T>{}(value));
  }
}

template <typename T>
struct DefaultHasher {
  std::size_t operator()(const T& value) const { return static_cast<std::uint32_t>(DefaultHash(value)); }
};

template <typename T>
struct DefaultEqualTo {
  bool operator()(const T& a, const T& b) const { return DefaultEquals(a, b); }
};

// A value's own text. Raw and smart pointers print what they point at; character pointers are text.
template <typename T>
std::string ValueText(const T& value) {
  if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>) {
    return Engine::ToText(value);
  } else if constexpr (NullableReference<T> && requires { *value; }) {
    return ValueText(*value);
  } else {
    return Engine::ToText(value);
  }
}

}  // namespace Orvane::Utils
