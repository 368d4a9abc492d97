#pragma once

#include "platform/engine/system/rect.h"

namespace Engine {

// The display the application runs on, in pixels with the origin at the bottom left. The backend
// sets it at start and whenever the window or the device changes it. Main thread only.
class Screen {
 public:
  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 2400;
  static constexpr float DefaultDpi = 420.0f;

  static int width();
  static int height();
  static float dpi();
  // The part not covered by notches or system bars; the whole screen unless the backend says otherwise.
  static Rect safeArea();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);
  // Drops a set safe area, so that it follows the screen size again.
  static void ClearSafeArea();
  // The defaults above, as at process start.
  static void Reset();
};

}  // namespace Engine
