/*
 * Wraps a frame scheduler callback as a stream, so disposing the subscription removes the
 * callback.
 */
#include "platform/reactive/every_update.h"

#include "platform/reactive/factories.h"
#include "platform/reactive/frame_scheduler.h"

namespace Rx {

Observable<std::int64_t> EveryUpdate() {
  return Create<std::int64_t>([](const Observer<std::int64_t>& observer) {
    // The count lives in the callback, so each subscription starts from 0.
    return FrameScheduler::Instance().EveryFrame(
        [observer, frames = std::int64_t{0}]() mutable { observer.OnNext(frames++); });
  });
}

}  // namespace Rx
