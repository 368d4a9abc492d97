/*
 * Maps a stream value by value, turning an exception thrown by the selector into the error of the
 * resulting stream.
 */
#pragma once

#include <optional>
#include <type_traits>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// Each value mapped by selector.
template <typename Selector>
auto Select(Selector selector) {
  return Operator{[selector]<typename T>(const Observable<T>& source) {
    using R = std::decay_t<std::invoke_result_t<const Selector&, const T&>>;
    return Create<R>([source, selector](const Observer<R>& downstream) {
      return source.Subscribe(detail::Relay<T>(downstream, [downstream, selector](const T& value) {
        // An optional, so R needs no default constructor; it stays empty when selector throws and
        // is then not read.
        std::optional<R> result;
        if (detail::Guarded(downstream, [&] { result.emplace(selector(value)); })) downstream.OnNext(*result);
      }));
    });
  }};
}

}  // namespace Rx
