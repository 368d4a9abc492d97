#pragma once

#include <cstddef>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"
#include "platform/reactive/operators/take_core.h"

namespace Rx {

// The first count values, completing with the last of them; Take(0) completes without subscribing.
inline auto Take(std::size_t count) {
  return Operator{[count]<typename T>(const Observable<T>& source) {
    if (count == 0) return Empty<T>();
    return detail::TakeWhileDeciding(source, [left = count](const T&) mutable {
      return --left == 0 ? detail::TakeStep::PassAndStop : detail::TakeStep::Pass;
    });
  }};
}

}  // namespace Rx
