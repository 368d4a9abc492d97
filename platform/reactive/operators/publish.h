#pragma once

#include "platform/reactive/connectable_observable.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// The source shared through one subject; nothing flows until Connect.
inline auto Publish() {
  return Operator{[]<typename T>(const Observable<T>& source) { return ConnectableObservable<T>(source); }};
}

}  // namespace Rx
