#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/reactive/disposable.h"

namespace Rx {

// The main-thread clock and work queue of the streams. The engine's frame loop begins each frame
// with BeginFrame, before anything of the frame runs, and runs the frame's reactive work with
// RunFrame after its update; timers and per-frame streams run inside that call. Work scheduled or
// added from the start of a frame on waits for a later frame, so a delay started during a frame's
// update counts from that frame, as one started during its late update or between frames does.
// Main thread only.
class FrameScheduler {
 public:
  using Clock = std::function<double()>;

  static FrameScheduler& Instance();

  // The time in seconds that delays start from: the clock's answer when one is set (the engine
  // sets its own), else the time of the current frame; 0 before the first frame.
  double Now() const { return clock_ ? clock_() : frameTime_; }
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Sets the frame's time; what is scheduled or added from now on waits for a later frame.
  void BeginFrame(double frameTime);
  // Fires the timers due by the frame's time (earliest first, ties in scheduling order), calls the
  // per-frame callbacks in the order they were added, then runs what was posted to
  // MainThreadDispatcher; timers and callbacks as they stood when the frame began.
  void RunFrame();
  // A frame without an update: BeginFrame, then RunFrame.
  void RunFrame(double now);

  // Drops every timer, per-frame callback, posted action and the clock, and sets the time back to 0.
  void Reset();

  // Runs `action` in the first frame whose time is at least `dueTime`; disposing the result cancels it.
  std::shared_ptr<IDisposable> ScheduleAt(double dueTime, std::function<void()> action);

  // Calls `callback` in every frame from the next one on, until the result is disposed.
  std::shared_ptr<IDisposable> EveryFrame(std::function<void()> callback);

 private:
  FrameScheduler() = default;

  void RunDueTimers();
  void RunFrameCallbacks();

  // Due time, then a sequence number that keeps ties in scheduling order.
  using TimerKey = std::pair<double, std::uint64_t>;

  std::map<TimerKey, std::function<void()>> timers_;
  std::map<std::uint64_t, std::shared_ptr<std::function<void()>>> frameCallbacks_;
  // One counter for timers and callbacks; never reset, so a cancellation left over from before a
  // Reset cannot hit newer work.
  std::uint64_t nextSequence_ = 0;
  // The first sequence number given out since the current frame began.
  std::uint64_t frameStart_ = 0;
  double frameTime_ = 0;
  Clock clock_;
};

}  // namespace Rx
