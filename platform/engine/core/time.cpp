/*
 * Keeps the frame's time values and an optional clock in one static that BeginFrame and SetClock
 * write and the getters read. Reset replaces it whole, which drops the clock too.
 */
#include "platform/engine/core/time.h"

namespace Engine {
namespace {

struct FrameTime {
  double now = 0.0;
  float delta = 0.0f;
  std::int64_t frames = 0;
  std::function<double()> clock;
  bool wallTime = false;
};

FrameTime& Current() {
  static FrameTime time;
  return time;
}

}  // namespace

float Time::deltaTime() { return Current().delta; }
double Time::realtimeSinceStartup() {
  const auto& time = Current();
  return time.clock ? time.clock() : time.now;
}
std::int64_t Time::frameCount() { return Current().frames; }
bool Time::inWallTime() { return Current().wallTime; }

// The counter rises here, so frameCount reads 1 during the first frame after a Reset.
void Time::BeginFrame(double now, float deltaTime) {
  auto& time = Current();
  time.now = now;
  time.delta = deltaTime;
  ++time.frames;
}

void Time::SetClock(std::function<double()> now, bool wallTime) {
  Current().clock = std::move(now);
  Current().wallTime = wallTime;
}

void Time::Reset() { Current() = FrameTime{}; }

}  // namespace Engine
