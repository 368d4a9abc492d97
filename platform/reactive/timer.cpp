/*
 * Schedules a separate tick for each subscription, due the given seconds after the scheduler's
 * Now() at the moment of subscribing.
 */
#include "platform/reactive/timer.h"

#include "platform/reactive/factories.h"
#include "platform/reactive/frame_scheduler.h"

namespace Rx {

Observable<std::int64_t> Timer(double seconds) {
  return Create<std::int64_t>([seconds](const Observer<std::int64_t>& observer) {
    auto& scheduler = FrameScheduler::Instance();
    return scheduler.ScheduleAt(scheduler.Now() + seconds, [observer] {
      observer.OnNext(0);
      observer.OnCompleted();
    });
  });
}

}  // namespace Rx
