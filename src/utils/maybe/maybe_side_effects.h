#pragma once

#include <functional>

#include "src/utils/maybe/maybe.h"

namespace Orvane::Utils {

// Actions run for their effect; each answers its Maybe unchanged so calls can be chained.
struct MaybeSideEffects {
  MaybeSideEffects() = delete;

  template <typename T, typename Fn>
  static Maybe<T> Do(const Maybe<T>& m, Fn&& fn) {
    if (m.HasValue()) std::invoke(fn, m.Value());
    return m;
  }

  template <typename T, typename Fn, typename Else>
  static Maybe<T> Match(const Maybe<T>& m, Fn&& fn, Else&& orElse) {
    if (m.HasValue()) {
      std::invoke(fn, m.Value());
    } else {
      std::invoke(orElse);
    }
    return m;
  }

  template <typename T, typename Fn>
  static Maybe<T> DoWhenAbsent(const Maybe<T>& m, Fn&& fn) {
    if (!m.HasValue()) std::invoke(fn);
    return m;
  }
};

}  // namespace Orvane::Utils
