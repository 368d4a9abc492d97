/*
 * Passes the value of a Maybe to a caller's function, which runs only when a value is held, so
 * emptiness travels through a chain untouched. Select wraps plain results with ToMaybe, while
 * SelectMany takes functions that already answer a Maybe and so avoids nesting.
 */
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "src/utils/maybe/maybe_convertions.h"

namespace Orvane::Utils {

// Query-style mapping and filtering of one Maybe.
struct MaybeLinq {
  MaybeLinq() = delete;

  template <typename T, typename Fn>
  static Maybe<std::decay_t<std::invoke_result_t<Fn&, const T&>>> Select(const Maybe<T>& a, Fn&& fn) {
    if (!a.HasValue()) return {};
    return MaybeConvertions::ToMaybe(std::invoke(fn, a.Value()));
  }

  // Leaves the Maybe world: orElse takes no argument, and its result must convert to what fn
  // returns.
  template <typename T, typename Fn, typename Else>
  static std::invoke_result_t<Fn&, const T&> SelectOrElse(const Maybe<T>& a, Fn&& fn, Else&& orElse) {
    if (a.HasValue()) return std::invoke(fn, a.Value());
    return std::invoke(orElse);
  }

  template <typename T, typename Predicate>
  static Maybe<T> Where(const Maybe<T>& a, Predicate&& predicate) {
    // The && keeps the predicate from running on an empty Maybe.
    return a.HasValue() && std::invoke(predicate, a.Value()) ? a : Maybe<T>();
  }

  template <typename T, typename Fn>
    requires IsMaybe<std::remove_cvref_t<std::invoke_result_t<Fn&, const T&>>>
  static std::remove_cvref_t<std::invoke_result_t<Fn&, const T&>> SelectMany(const Maybe<T>& a, Fn&& fn) {
    if (!a.HasValue()) return {};
    return std::invoke(fn, a.Value());
  }

  // The composer sees both values, and runs only if fn also answers one: 2 and 3 with an adding
  // composer give 5.
  template <typename T, typename Fn, typename Composer>
  static auto SelectMany(const Maybe<T>& a, Fn&& fn, Composer&& composer) {
    return SelectMany(a, [&](const T& x) {
      return Select(std::invoke(fn, x), [&](const auto& y) { return std::invoke(composer, x, y); });
    });
  }

  template <typename T, typename... Fns>
  static auto SelectMaybe(const Maybe<T>& a, Fns&&... fns) {
    return SelectMany(a, std::forward<Fns>(fns)...);
  }
};

}  // namespace Orvane::Utils
