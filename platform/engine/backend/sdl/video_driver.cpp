/*
 * Stops the start of a window when SDL's video driver is missing or shows nothing.
 */
#include "platform/engine/backend/sdl/video_driver.h"

#include <string_view>

#include "platform/engine/backend/render/sdl_handles.h"

namespace Engine::Backend {

void RequireVisibleVideoDriver(const char* driver) {
  // A string_view must not be built from null, so null becomes an empty name.
  const std::string_view name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy")
    throw BackendException("Cannot open a window: no display (set DISPLAY or WAYLAND_DISPLAY, or use --headless)");
}

}  // namespace Engine::Backend
