/*
 * Filters a stream by a predicate, whose exceptions become the stream's error.
 */
#pragma once

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// Only the values for which predicate holds.
template <typename Predicate>
auto Where(Predicate predicate) {
  return Operator{[predicate]<typename T>(const Observable<T>& source) {
    return Create<T>([source, predicate](const Observer<T>& downstream) {
      return source.Subscribe(detail::Relay<T>(downstream, [downstream, predicate](const T& value) {
        bool passes = false;
        // Guarded tells only that predicate ran without throwing, not what it answered, so passes
        // is tested as well.
        if (detail::Guarded(downstream, [&] { passes = predicate(value); }) && passes) downstream.OnNext(value);
      }));
    });
  }};
}

}  // namespace Rx
