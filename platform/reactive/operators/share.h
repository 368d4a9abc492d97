#pragma once

#include "platform/reactive/operators/operator.h"
#include "platform/reactive/operators/publish.h"
#include "platform/reactive/operators/ref_count.h"

namespace Rx {

// One subscription to the source shared by all current subscribers: Publish, then RefCount.
inline auto Share() {
  return Operator{[]<typename T>(const Observable<T>& source) { return source | Publish() | RefCount(); }};
}

}  // namespace Rx
