/*
 * Turns a flag into a Maybe and runs actions depending on a Maybe<bool>. Both forms of Then end in
 * ToMaybe, so even a true flag gives Nothing for a null reference.
 */
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "src/utils/maybe/maybe_convertions.h"

namespace Orvane::Utils {

// Maybes from flags, and actions on a Maybe<bool>.
struct MaybeBoolean {
  MaybeBoolean() = delete;

  template <typename T>
    requires(!std::invocable<T&>)
  static Maybe<std::decay_t<T>> Then(bool condition, T&& t) {
    if (!condition) return {};
    return MaybeConvertions::ToMaybe(std::forward<T>(t));
  }

  // Chosen for an argument callable without arguments; f runs only when the condition is true.
  template <typename F>
    requires std::invocable<F&>
  static Maybe<std::decay_t<std::invoke_result_t<F&>>> Then(bool condition, F&& f) {
    if (!condition) return {};
    return MaybeConvertions::ToMaybe(std::invoke(f));
  }

  template <typename Fn>
  static void DoWhenTrue(const Maybe<bool>& m, Fn&& fn) {
    if (HoldsTrue(m)) std::invoke(fn);
  }

  template <typename Fn, typename Else>
  static void DoWhenTrue(const Maybe<bool>& m, Fn&& fn, Else&& orElse) {
    if (HoldsTrue(m)) {
      std::invoke(fn);
    } else {
      // Reached for Nothing as well as for false.
      std::invoke(orElse);
    }
  }

 private:
  // HasValue() goes first because Value() throws on an empty Maybe.
  static bool HoldsTrue(const Maybe<bool>& m) { return m.HasValue() && m.Value(); }
};

}  // namespace Orvane::Utils
