#pragma once

#include <cstdint>

#include "platform/reactive/observable.h"

namespace Rx {

// Emits 0, 1, 2, ... with value k due (k + 1) * seconds after the frame time at subscription; never
// completes. Runs on the frame clock, at most one value per frame.
Observable<std::int64_t> Interval(double seconds);

}  // namespace Rx
