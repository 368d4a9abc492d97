#pragma once

namespace Engine::Backend {

// Refuses, with BackendException, a video driver that puts nothing on a screen: SDL falls back to
// its offscreen or dummy driver when there is no display, and a window there would run unseen
// forever. `driver` is SDL's answer for the current driver (null when none started).
void RequireVisibleVideoDriver(const char* driver);

}  // namespace Engine::Backend
