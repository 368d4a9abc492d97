#pragma once

#include <vector>

#include "platform/engine/ui/draw_command.h"

namespace Engine {
class Scene;
}

namespace Engine::UI {

// Everything the user interface shows, back to front: canvases by sorting order (tree order among
// equals), then each canvas's graphics in tree order. Only active, enabled graphics take part, and
// of those under a mask only the ones that reach into it; each carries its mask's clip.
std::vector<DrawCommand> BuildDrawList(const Scene& scene);

}  // namespace Engine::UI
