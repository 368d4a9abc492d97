#pragma once

namespace Engine {
class Scene;
}

namespace Engine::UI {

// Brings the raw images that have a texture loader in line with the screen, before a frame is
// drawn: an image near the screen (its rectangle meets NearArea of its masks' clip, see
// canvas_walk.h), active and enabled, has its loader called if it has not answered since the
// image came near, at once when it shows and a few a frame when it is only near; every other
// image lets its texture go, so that only about three screens of pictures are held however long
// the list. BuildDrawList runs it first, which is why a picture scrolled into view shows in the
// very frame it arrives.
void StreamTextures(const Scene& scene);

}  // namespace Engine::UI
