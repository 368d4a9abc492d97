#include "platform/reactive/frame_scheduler.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/reactive/main_thread_dispatcher.h"

namespace Rx {

FrameScheduler& FrameScheduler::Instance() {
  static FrameScheduler instance;
  return instance;
}

namespace {

// Frame times and due times are sums of fractions of a second; a due time that lands on a frame's
// time may come out a rounding step after it, and still belongs to that frame.
constexpr double DueTolerance = 1e-9;

}  // namespace

void FrameScheduler::BeginFrame(double frameTime) {
  frameTime_ = frameTime;
  frameStart_ = nextSequence_;
}

void FrameScheduler::RunFrame() {
  RunDueTimers();
  RunFrameCallbacks();
  MainThreadDispatcher::Drain();
}

void FrameScheduler::RunFrame(double now) {
  BeginFrame(now);
  RunFrame();
}

void FrameScheduler::Reset() {
  timers_.clear();
  frameCallbacks_.clear();
  MainThreadDispatcher::Clear();
  frameTime_ = 0;
  frameStart_ = nextSequence_;
  clock_ = {};
}

std::shared_ptr<IDisposable> FrameScheduler::ScheduleAt(double dueTime, std::function<void()> action) {
  // A NaN key would break the ordering of the whole timer map; such a timer is simply never due.
  if (std::isnan(dueTime)) dueTime = std::numeric_limits<double>::infinity();
  const TimerKey key{dueTime, nextSequence_++};
  timers_.emplace(key, std::move(action));
  return Disposable::Create([this, key] { timers_.erase(key); });
}

std::shared_ptr<IDisposable> FrameScheduler::EveryFrame(std::function<void()> callback) {
  const auto id = nextSequence_++;
  frameCallbacks_.emplace(id, std::make_shared<std::function<void()>>(std::move(callback)));
  return Disposable::Create([this, id] { frameCallbacks_.erase(id); });
}

void FrameScheduler::RunDueTimers() {
  // Chosen before any runs, so timers scheduled by these actions wait for a later frame.
  std::vector<TimerKey> due;
  for (const auto& entry : timers_) {
    if (entry.first.first > frameTime_ + DueTolerance) break;
    if (entry.first.second < frameStart_) due.push_back(entry.first);
  }
  for (const auto& key : due) {
    // Taken out before running: an earlier action may have cancelled it, and this one may cancel itself.
    auto node = timers_.extract(key);
    if (node) node.mapped()();
  }
}

void FrameScheduler::RunFrameCallbacks() {
  // Looked up afresh after each call, since a callback may add or remove others, itself included.
  auto it = frameCallbacks_.begin();
  while (it != frameCallbacks_.end() && it->first < frameStart_) {
    const auto id = it->first;
    const auto callback = it->second;  // keeps it alive should it remove itself
    (*callback)();
    it = frameCallbacks_.upper_bound(id);
  }
}

}  // namespace Rx
