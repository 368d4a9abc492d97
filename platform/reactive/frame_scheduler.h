#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/reactive/disposable.h"

namespace Rx {

// The main-thread clock and work queue of the streams. The engine's frame loop advances it once per
// frame with RunFrame; timers and per-frame streams run inside that call. Main thread only.
class FrameScheduler {
 public:
  static FrameScheduler& Instance();

  // The time of the current frame in seconds; 0 before the first frame.
  double Now() const { return now_; }

  // Sets Now(), fires the timers due by then (earliest first, ties in scheduling order), calls the
  // per-frame callbacks in the order they were added, then runs what was posted to
  // MainThreadDispatcher. Work scheduled, added or posted while this runs waits for a later frame.
  void RunFrame(double now);

  // Drops every timer, per-frame callback and posted action, and sets Now() back to 0.
  void Reset();

  // Runs `action` in the first frame whose time is at least `dueTime`; disposing the result cancels it.
  std::shared_ptr<IDisposable> ScheduleAt(double dueTime, std::function<void()> action);

  // Calls `callback` in every frame from the next one on, until the result is disposed.
  std::shared_ptr<IDisposable> EveryFrame(std::function<void()> callback);

 private:
  FrameScheduler() = default;

  void RunDueTimers();
  void RunFrameCallbacks(std::uint64_t frameStart);

  // Due time, then a sequence number that keeps ties in scheduling order.
  using TimerKey = std::pair<double, std::uint64_t>;

  std::map<TimerKey, std::function<void()>> timers_;
  std::map<std::uint64_t, std::shared_ptr<std::function<void()>>> frameCallbacks_;
  // One counter for timers and callbacks; never reset, so a cancellation left over from before a
  // Reset cannot hit newer work.
  std::uint64_t nextSequence_ = 0;
  double now_ = 0;
};

}  // namespace Rx
