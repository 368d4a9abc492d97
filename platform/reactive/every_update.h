#pragma once

#include <cstdint>

#include "platform/reactive/observable.h"

namespace Rx {

// Emits once per frame, from the first frame after subscription, the number of frames this
// subscription has seen before: 0, 1, 2, ... Never completes.
Observable<std::int64_t> EveryUpdate();

}  // namespace Rx
