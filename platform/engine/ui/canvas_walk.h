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

// How far around the masks a walk reaches.
enum class WalkReach {
  // What can be seen or touched: the masks' clip.
  Shown,
  // What is about to be seen as well: NearArea of the clip.
  Near,
};

// What a clip leaves visible: the clip, or the screen where no mask clips.
Rect ShownArea(const std::optional<Rect>& clip);
// The shown area grown by its own width and height on every side: about three screens of a list
// scrolled either way, the part that is near the screen.
Rect NearArea(const std::optional<Rect>& clip);

// Visits the active objects of the canvas's own tree in tree order (a node before its children,
// children in sibling order), starting with the canvas object. A nested canvas is a tree of its
// own and is left out. Visits nothing when the canvas is not active and enabled.
//
// Under a mask, the cells of a grid (the children with a rectangle of an object whose
// GridLayoutGroup is enabled) are taken to keep their content, drawn and touched, within the cell
// grown by half its width and half its height on every side (outlines and delete buttons that
// stand out over a corner included). A cell that lies wholly outside the reach even so grown is
// skipped with everything under it, so that a long list costs what shows of it, not its length.
// A turned cell is always visited: its drawn extent is not its rectangle.
void WalkCanvas(const Canvas& canvas, const std::function<void(const CanvasElement&)>& visit,
                WalkReach reach = WalkReach::Shown);

// The active, enabled canvases of the scene from the bottom of the screen's stack to its top:
// ascending sorting order, tree order among equals. Pointer hits are looked for in the reverse.
std::vector<std::shared_ptr<Canvas>> CanvasesInDrawOrder(const Scene& scene);

// Called by a canvas when it wakes, so that the draw order knows it without searching the scene.
void RememberCanvas(Canvas& canvas);

// Whether a comes before b in the scene's tree order: depth first, a node before its children,
// children in sibling order, and on one object the order its components were added.
bool InTreeOrder(const Component& a, const Component& b);

}  // namespace Engine::UI
