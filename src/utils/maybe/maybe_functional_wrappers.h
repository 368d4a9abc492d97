#pragma once

#include <functional>
#include <utility>

#include "src/utils/maybe/maybe_convertions.h"

namespace Orvane::Utils {

// Turn try-style and throwing functions into functions that answer a Maybe.
struct MaybeFunctionalWrappers {
  MaybeFunctionalWrappers() = delete;

  template <typename T, typename TR>
  using TryGet = std::function<bool(const T& key, TR& val)>;

  template <typename T, typename TR>
  static std::function<Maybe<TR>(const T&)> Wrap(TryGet<T, TR> tryer) {
    return [tryer = std::move(tryer)](const T& s) -> Maybe<TR> {
      TR r{};
      if (!tryer(s, r)) return {};
      return MaybeConvertions::ToMaybe(std::move(r));
    };
  }

  // Errors of type TEx (or derived from it) become Nothing; any other error passes through.
  template <typename TA, typename TR, typename TEx>
  static std::function<Maybe<TR>(TA)> Catcher(std::function<TR(TA)> f) {
    return [f = std::move(f)](TA a) -> Maybe<TR> {
      try {
        return MaybeConvertions::ToMaybe(f(std::forward<TA>(a)));
      } catch (const TEx&) {
        return {};
      }
    };
  }
};

}  // namespace Orvane::Utils
