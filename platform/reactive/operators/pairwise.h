#pragma once

#include <optional>
#include <utility>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// From the second value on, each value together with the one before it: (previous, current).
inline auto Pairwise() {
  return Operator{[]<typename T>(const Observable<T>& source) {
    using Pair = std::pair<T, T>;
    return Create<Pair>([source](const Observer<Pair>& downstream) {
      return source.Subscribe(
          detail::Relay<T>(downstream, [downstream, previous = std::optional<T>()](const T& value) mutable {
            if (!previous) {
              previous.emplace(value);
              return;
            }
            const Pair pair(*previous, value);
            *previous = value;
            downstream.OnNext(pair);
          }));
    });
  }};
}

}  // namespace Rx
