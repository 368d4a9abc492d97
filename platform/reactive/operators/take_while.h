#pragma once

#include "platform/reactive/operators/operator.h"
#include "platform/reactive/operators/take_core.h"

namespace Rx {

// Values while predicate holds; the first value for which it fails is dropped and completes the stream.
template <typename Predicate>
auto TakeWhile(Predicate predicate) {
  return Operator{[predicate]<typename T>(const Observable<T>& source) {
    return detail::TakeWhileDeciding(source, [predicate](const T& value) {
      return predicate(value) ? detail::TakeStep::Pass : detail::TakeStep::Stop;
    });
  }};
}

}  // namespace Rx
