/*
 * Checks which video driver names are accepted for opening a window. Drivers without a visible
 * display are refused, and so are an empty and a null name, all with the same message.
 */
#include "platform/engine/backend/sdl/video_driver.h"

#include <gtest/gtest.h>

#include "platform/engine/backend/render/sdl_handles.h"

namespace Engine::Backend {
namespace {

TEST(VideoDriverTest, RefusesDriversThatShowNothing) {
  const struct {
    const char* driver;
    bool refused;
  } cases[] = {
      {"x11", false}, {"wayland", false}, {"KMSDRM", false}, {"offscreen", true}, {"dummy", true}, {"", true},
      {nullptr, true},
  };
  for (const auto& c : cases) {
    // Gives the null case a readable label in the trace.
    SCOPED_TRACE(c.driver ? c.driver : "(none)");
    if (!c.refused) {
      EXPECT_NO_THROW(RequireVisibleVideoDriver(c.driver));
      continue;
    }
    try {
      RequireVisibleVideoDriver(c.driver);
      ADD_FAILURE() << "accepted";
    } catch (const BackendException& error) {
      EXPECT_EQ(error.Message(),
                "Cannot open a window: no display (set DISPLAY or WAYLAND_DISPLAY, or use --headless)");
    }
  }
}

}  // namespace
}  // namespace Engine::Backend
