/*
 * Asks whether a Maybe is empty, and makes empty ones whose element type comes from an argument.
 */
#pragma once

#include <type_traits>

#include "src/utils/maybe/maybe.h"

namespace Orvane::Utils {

struct MaybeSomethingNothingHelpers {
  MaybeSomethingNothingHelpers() = delete;

  template <typename T>
  static bool IsSomething(const Maybe<T>& a) {
    return a.HasValue();
  }

  template <typename T>
  static bool IsNothing(const Maybe<T>& a) {
    return !a.HasValue();
  }

  // The argument only names the element type.
  template <typename T>
  static Maybe<T> NothingOf(const Maybe<T>&) {
    return {};
  }

  // Without the constraint a non-const Maybe would match this overload better and give a Maybe of
  // a Maybe.
  template <typename T>
    requires(!IsMaybe<std::remove_cvref_t<T>>)
  static Maybe<std::decay_t<T>> NothingOf(T&&) {
    return {};
  }
};

}  // namespace Orvane::Utils
