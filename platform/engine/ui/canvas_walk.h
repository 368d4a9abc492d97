#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/system/rect.h"

#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/layout_frame.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Engine::UI {

class Canvas;

// One object of a canvas's tree with what it inherits from above.
struct CanvasElement {
  const GameObject& object;
  const LayoutFrame& frame;
  const GroupState& group;
  // The screen rectangle the masks above (and on) the object leave visible; nothing when none does.
  const std::optional<Rect>& clip;
};

// Visits the active objects of the canvas's own tree in tree order (a node before its children,
// children in sibling order), starting with the canvas object. A nested canvas is a tree of its
// own and is left out. Visits nothing when the canvas is not active and enabled.
void WalkCanvas(const Canvas& canvas, const std::function<void(const CanvasElement&)>& visit);

// The active, enabled canvases of the scene from the bottom of the screen's stack to its top:
// ascending sorting order, tree order among equals. Pointer hits are looked for in the reverse.
std::vector<std::shared_ptr<Canvas>> CanvasesInDrawOrder(const Scene& scene);

}  // namespace Engine::UI
