#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/system/exceptions.h"
#include "src/utils/maybe/element_traits.h"

namespace Orvane::Utils {

struct MaybeConvertions;

// An optional value. Filled Maybes are made only through MaybeConvertions::ToMaybe (and what is built
// on it), which refuses null references, so a filled Maybe never holds null. The element type need not
// be default-constructible: nothing is stored while nothing is held.
template <typename T>
class Maybe {
 public:
  Maybe() = default;

  // Implicit on purpose: a nested Maybe reads as its inner one, or as Nothing when the outer is empty.
  Maybe(const Maybe<Maybe<T>>& outer) : _value(outer.HasValue() ? outer.Value()._value : std::nullopt) {}

  static Maybe Nothing() { return Maybe(); }

  bool HasValue() const { return _value.has_value(); }

  const T& Value() const {
    if (!_value) throw Engine::InvalidOperationException("value is not present");
    return *_value;
  }

  std::string ToString() const { return _value ? ValueText(*_value) : std::string("<Nothing>"); }

  bool Equals(const Maybe& other) const {
    if (_value && other._value) return DefaultEquals(*_value, *other._value);
    return HasValue() == other.HasValue();
  }

  // Comparison with an object of any type: only a Maybe of this very element type can be equal.
  bool Equals(const std::any& other) const {
    const Maybe* maybe = std::any_cast<Maybe>(&other);
    return maybe != nullptr && Equals(*maybe);
  }

  // (hash of the value * 397) XOR the flag, in 32-bit wrapping arithmetic. The value of an empty Maybe
  // counts as null, so Nothing hashes to 0.
  std::int32_t GetHashCode() const {
    const std::uint32_t valueHash = _value ? static_cast<std::uint32_t>(DefaultHash(*_value)) : 0u;
    return static_cast<std::int32_t>((valueHash * 397u) ^ (HasValue() ? 1u : 0u));
  }

  friend bool operator==(const Maybe& a, const Maybe& b) { return a.Equals(b); }

 private:
  friend struct MaybeConvertions;

  explicit Maybe(T value) : _value(std::move(value)) {}

  std::optional<T> _value;
};

template <typename T>
inline constexpr bool IsMaybe = false;
template <typename T>
inline constexpr bool IsMaybe<Maybe<T>> = true;

}  // namespace Orvane::Utils
