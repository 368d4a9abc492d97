#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/system/rect.h"
#include "platform/engine/ui/draw_command.h"

namespace Engine::UI {

class Button;
class Canvas;
class RectTransform;

// Something drawn in a rectangle: the base of images, raw images and labels. A ray-cast target
// counts for the pointer wherever its rectangle lies.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  std::shared_ptr<RectTransform> rectTransform() const;
  // The nearest canvas on this object or above it; empty outside any canvas.
  std::shared_ptr<Canvas> canvas() const;

  // What the renderer paints, given the graphic's rectangle on the screen (which a graphic may
  // narrow, as an image keeping its aspect does) and the pixels per unit of its frame.
  virtual DrawContent Content(Rect& screenRect, Vector2 pixelsPerUnit) const = 0;

  // The buttons that named this graphic their target, so that drawing finds its tint without
  // searching the scene for buttons. A button on the graphic's own object that names none is not
  // among them.
  const std::vector<std::weak_ptr<Button>>& targetedBy() const { return targetedBy_; }

 private:
  friend class Button;

  std::vector<std::weak_ptr<Button>> targetedBy_;
  Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget_ = true;
};

}  // namespace Engine::UI
