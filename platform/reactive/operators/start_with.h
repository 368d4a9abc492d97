#pragma once

#include <vector>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/concat.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// value first, on subscription, then the source.
template <typename Value>
auto StartWith(Value value) {
  return Operator{[value]<typename T>(const Observable<T>& source) {
    return Concat(std::vector<Observable<T>>{Return(T(value)), source});
  }};
}

}  // namespace Rx
