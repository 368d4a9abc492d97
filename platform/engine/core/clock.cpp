#include "platform/engine/core/clock.h"

#include <algorithm>
#include <thread>

namespace Engine {

FrameTick VirtualClock::NextFrame(int) {
  ++frames_;
  return {Now(), 1.0f / FramesPerSecond};
}

// Computed from the frame count, not summed, so that frame 60 is exactly one second.
double VirtualClock::Now() const { return static_cast<double>(frames_.load()) / FramesPerSecond; }

RealClock::RealClock() : start_(SteadyClock::now()), nextFrame_(start_) {}

double RealClock::Now() const { return std::chrono::duration<double>(SteadyClock::now() - start_).count(); }

FrameTick RealClock::NextFrame(int targetFrameRate) {
  if (targetFrameRate > 0) {
    const auto period = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    if (first_) nextFrame_ = SteadyClock::now();
    nextFrame_ += period;
    const auto now = SteadyClock::now();
    if (nextFrame_ > now)
      std::this_thread::sleep_until(nextFrame_);
    else
      nextFrame_ = now;  // fell behind: do not try to catch up with a burst of frames
  }
  const double now = Now();
  const float firstDelta = targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 0.0f;
  const float delta = first_ ? firstDelta : std::min(static_cast<float>(now - previous_), MaximumDeltaTime);
  first_ = false;
  previous_ = now;
  return {now, delta};
}

}  // namespace Engine
