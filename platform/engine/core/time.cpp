#include "platform/engine/core/time.h"

namespace Engine {
namespace {

struct FrameTime {
  double now = 0.0;
  float delta = 0.0f;
  std::int64_t frames = 0;
};

FrameTime& Current() {
  static FrameTime time;
  return time;
}

}  // namespace

float Time::deltaTime() { return Current().delta; }
double Time::realtimeSinceStartup() { return Current().now; }
std::int64_t Time::frameCount() { return Current().frames; }

void Time::BeginFrame(double now, float deltaTime) {
  auto& time = Current();
  time.now = now;
  time.delta = deltaTime;
  ++time.frames;
}

void Time::Reset() { Current() = FrameTime{}; }

}  // namespace Engine
