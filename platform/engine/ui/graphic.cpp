/*
 * Looks up a graphic's rectangle and canvas through its game object on each call; nothing is
 * cached, and a component without an object gets null.
 */
#include "platform/engine/ui/graphic.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI {

std::shared_ptr<RectTransform> Graphic::rectTransform() const {
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

std::shared_ptr<Canvas> Graphic::canvas() const {
  return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace Engine::UI
