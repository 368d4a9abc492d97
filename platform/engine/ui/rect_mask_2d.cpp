/*
 * Narrows the clip inherited from above by an object's own mask, if it has an enabled one.
 */
#include "platform/engine/ui/rect_mask_2d.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/rect.h"
#include "platform/engine/ui/layout_frame.h"

namespace Engine::UI {

std::optional<Rect> RectMask2D::ClipUnder(const std::optional<Rect>& above, const GameObject& object,
                                          const LayoutFrame& frame) {
  const auto* mask = object.FindComponent<RectMask2D>();
  // A disabled mask passes the inherited clip on unchanged, even when that is empty.
  if (!mask || !mask->enabled()) return above;
  const Rect own = frame.ScreenRect();
  return above ? Intersection(*above, own) : own;
}

}  // namespace Engine::UI
