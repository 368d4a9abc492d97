/*
 * Drops a fixed number of leading values by counting down, then lets the rest through.
 */
#pragma once

#include <cstddef>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// All but the first count values.
inline auto Skip(std::size_t count) {
  return Operator{[count]<typename T>(const Observable<T>& source) {
    return Create<T>([source, count](const Observer<T>& downstream) {
      // Each subscription counts from its own copy of count: Skip(2) over 5, 6, 7 passes 7.
      return source.Subscribe(detail::Relay<T>(downstream, [downstream, left = count](const T& value) mutable {
        if (left == 0) {
          downstream.OnNext(value);
        } else {
          --left;
        }
      }));
    });
  }};
}

}  // namespace Rx
