/*
 * Takes the value out of a Maybe, or settles what happens when there is none: a given value, a
 * computed one, a thrown error, a default or a text. The constraints on the OrElse overloads
 * choose between them by what the argument is and what calling it returns.
 */
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>

#include "src/utils/maybe/maybe.h"

namespace Orvane::Utils {

// The held value, or a fallback.
struct MaybeReturns {
  MaybeReturns() = delete;

  // T is deduced from the Maybe alone, so the fallback may be of another type that converts to T.
  template <typename T>
  static T OrElse(const Maybe<T>& a, const std::type_identity_t<T>& fallback) {
    return a.HasValue() ? a.Value() : fallback;
  }

  // The fallback is computed only when nothing is held.
  template <typename T, typename F>
    requires std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, T>
  static T OrElse(const Maybe<T>& a, F&& fallback) {
    if (a.HasValue()) return a.Value();
    return std::invoke(fallback);
  }

  // The factory answers the error to raise when nothing is held.
  template <typename T, typename F>
    requires std::invocable<F&> && std::derived_from<std::invoke_result_t<F&>, std::exception> &&
             (!std::convertible_to<std::invoke_result_t<F&>, T>)
  static T OrElse(const Maybe<T>& a, F&& error) {
    if (a.HasValue()) return a.Value();
    throw std::invoke(error);
  }

  template <typename T>
  static T OrElseDefault(const Maybe<T>& a) {
    return a.HasValue() ? a.Value() : T{};
  }

  template <typename T>
  static std::string ReturnToString(const Maybe<T>& a, const std::string& fallback) {
    return a.HasValue() ? ValueText(a.Value()) : fallback;
  }
};

}  // namespace Orvane::Utils
