#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/vector.h"

namespace Engine::UI {

class Canvas;
class Graphic;

// Finds the graphics of its canvas (the canvas on its own object) under a screen point.
class GraphicRaycaster : public Component {
 public:
  // Every active, enabled ray-cast target of the canvas whose screen rectangle contains the point
  // (left and bottom edges inside, right and top outside), topmost first: later in tree order
  // draws on top. Graphics under a group that does not block ray casts are let through, and so is
  // a point outside the masks above a graphic.
  std::vector<std::shared_ptr<Graphic>> Raycast(Vector2 screenPoint) const;

  std::shared_ptr<Canvas> canvas() const;
};

}  // namespace Engine::UI
