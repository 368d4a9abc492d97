/*
 * Finds the graphics under a screen point by walking the canvas on the raycaster's own object.
 * Each element of the walk brings its group state, mask clip and frame, which are tested before
 * its graphics are looked at.
 */
#include "platform/engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/rect.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_walk.h"
#include "platform/engine/ui/graphic.h"

namespace Engine::UI {
std::shared_ptr<Canvas> GraphicRaycaster::canvas() const {
  return gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
}

std::vector<std::shared_ptr<Graphic>> GraphicRaycaster::Raycast(Vector2 screenPoint) const {
  std::vector<std::shared_ptr<Graphic>> hits;
  auto ownCanvas = canvas();
  if (!ownCanvas || !isActiveAndEnabled()) return hits;
  WalkCanvas(*ownCanvas, [&](const CanvasElement& element) {
    // Returning leaves only this callback, so the walk itself is not ended here.
    if (!element.group.blocksRaycasts) return;
    if (element.clip && !Contains(*element.clip, screenPoint)) return;
    element.object.ForEachComponent<Graphic>([&](Graphic& graphic) {
      if (graphic.enabled() && graphic.raycastTarget() && Contains(element.frame.ScreenRect(), screenPoint))
        hits.push_back(std::static_pointer_cast<Graphic>(graphic.shared_from_this()));
    });
  });
  // Hits were gathered in drawing order, so the last one lies on top.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

}  // namespace Engine::UI
