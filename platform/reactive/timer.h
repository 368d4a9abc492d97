#pragma once

#include <cstdint>

#include "platform/reactive/observable.h"

namespace Rx {

// Emits 0 once, `seconds` after the frame time at subscription, then completes. Runs on the frame
// clock (FrameScheduler), on the main thread.
Observable<std::int64_t> Timer(double seconds);

}  // namespace Rx
