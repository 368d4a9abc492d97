/*
 * Holds the display's size, density and optional safe area in one static, which starts from the
 * defaults and returns to them on Reset. Setters take effect at once for later reads.
 */
#include "platform/engine/input/screen.h"

#include <optional>
#include <string>

#include "platform/engine/system/exceptions.h"

namespace Engine {
namespace {

struct Display {
  int width = Screen::DefaultWidth;
  int height = Screen::DefaultHeight;
  float dpi = Screen::DefaultDpi;
  std::optional<Rect> safeArea;
};

Display& Current() {
  static Display display;
  return display;
}

}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }
float Screen::dpi() { return Current().dpi; }

// The fallback is computed on each call, so it follows SetSize: at the default size it is (0, 0,
// 1080, 2400). A set area stays as given when the size changes.
Rect Screen::safeArea() {
  const auto& display = Current();
  return display.safeArea.value_or(
      Rect{0.0f, 0.0f, static_cast<float>(display.width), static_cast<float>(display.height)});
}

void Screen::SetSize(int width, int height) {
  // Layout divides by the screen size, so an empty screen is refused where it comes in.
  if (width <= 0 || height <= 0)
    throw ArgumentException("Screen size must be positive, got " + std::to_string(width) + "x" + std::to_string(height),
                            width <= 0 ? "width" : "height");
  // Both values are checked before either is stored, so a refused call leaves the old size whole.
  Current().width = width;
  Current().height = height;
}

void Screen::SetDpi(float dpi) { Current().dpi = dpi; }
void Screen::SetSafeArea(Rect area) { Current().safeArea = area; }
void Screen::ClearSafeArea() { Current().safeArea.reset(); }
void Screen::Reset() { Current() = Display{}; }

}  // namespace Engine
