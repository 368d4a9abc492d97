#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The frame's time, as the frame loop set it at the start of the frame, and the clock's.
class Time {
 public:
  static float deltaTime();
  // Seconds since the clock started, at the moment of the call: the frame loop's clock when it set
  // one (real time in the window; the virtual clock, which stands at the frame's time for the whole
  // frame, headless and in tests), else the frame's time.
  static double realtimeSinceStartup();
  static std::int64_t frameCount();
  // Whether the frame loop keeps wall time (the window), so that work worth spreading over frames
  // should be; on virtual time (headless, tests) a frame takes no time that anyone sees.
  static bool inWallTime();

  // Frame loop only.
  static void BeginFrame(double now, float deltaTime);
  static void SetClock(std::function<double()> now, bool wallTime = false);
  // Back to frame 0 at time 0, without a clock.
  static void Reset();
};

}  // namespace Engine
