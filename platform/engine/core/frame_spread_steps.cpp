/*
 * Keeps a queue of steps and at most one booked callback, which runs the front step and books the
 * next.
 */
#include "platform/engine/core/frame_spread_steps.h"

#include <utility>

#include "platform/engine/core/time.h"
#include "platform/reactive/frame_scheduler.h"

namespace Engine {

// The booked callback captures this object's address, so it must not outlive it.
FrameSpreadSteps::~FrameSpreadSteps() { Cancel(); }

void FrameSpreadSteps::Run(std::deque<Step> steps) {
  Cancel();
  steps_ = std::move(steps);
  if (Time::inWallTime())
    ScheduleNext();
  else
    Finish();
}

void FrameSpreadSteps::Finish() {
  Cancel();
  // Taken off the list first, so that a step that throws leaves nothing waiting.
  for (const auto& step : std::exchange(steps_, {})) step();
}

void FrameSpreadSteps::ScheduleNext() {
  auto& scheduler = Rx::FrameScheduler::Instance();
  next_ = scheduler.ScheduleAt(scheduler.Now(), [this] { RunNext(); });
}

void FrameSpreadSteps::RunNext() {
  next_.reset();
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  // Booked before the step runs, so a step that throws does not strand the rest, and one that
  // calls Run or Finish cancels this booking.
  if (!steps_.empty()) ScheduleNext();
  step();
}

void FrameSpreadSteps::Cancel() {
  if (next_) next_->Dispose();
  next_.reset();
}

}  // namespace Engine
