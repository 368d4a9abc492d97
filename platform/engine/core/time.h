#pragma once

#include <cstdint>

namespace Engine {

// The frame's time, as the frame loop set it at the start of the frame.
class Time {
 public:
  static float deltaTime();
  static double realtimeSinceStartup();
  static std::int64_t frameCount();

  // Frame loop only.
  static void BeginFrame(double now, float deltaTime);
  static void Reset();
};

}  // namespace Engine
