#include "platform/reactive/interval.h"

#include <memory>
#include <utility>

#include "platform/reactive/factories.h"
#include "platform/reactive/frame_scheduler.h"
#include "platform/reactive/serial_disposable.h"

namespace Rx {

namespace {

struct Ticks {
  Ticks(Observer<std::int64_t> to, double startTime, double seconds)
      : observer(std::move(to)), start(startTime), period(seconds) {}

  Observer<std::int64_t> observer;
  double start;
  double period;
  std::int64_t next = 0;
  SerialDisposable pending;
};

// Owned by the pending timer alone, so dropping the timer (cancel or Reset) frees everything.
void ScheduleTick(const std::shared_ptr<Ticks>& ticks) {
  // Multiplied rather than accumulated, so rounding does not drift over a long run.
  const double due = ticks->start + static_cast<double>(ticks->next + 1) * ticks->period;
  ticks->pending.Set(FrameScheduler::Instance().ScheduleAt(due, [ticks] {
    const auto value = ticks->next++;
    ScheduleTick(ticks);
    ticks->observer.OnNext(value);
  }));
}

}  // namespace

Observable<std::int64_t> Interval(double seconds) {
  return Create<std::int64_t>([seconds](const Observer<std::int64_t>& observer) {
    auto ticks = std::make_shared<Ticks>(observer, FrameScheduler::Instance().Now(), seconds);
    ScheduleTick(ticks);
    return Disposable::Create([weak = std::weak_ptr<Ticks>(ticks)] {
      if (const auto alive = weak.lock()) alive->pending.Dispose();
    });
  });
}

}  // namespace Rx
