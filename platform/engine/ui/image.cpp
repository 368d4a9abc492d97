/*
 * Chooses what an image draws and, when asked, narrows the caller's screen rectangle to the
 * picture's proportions.
 */
#include "platform/engine/ui/image.h"

namespace Engine::UI {
namespace {

// A 200 by 100 area with aspect 1 is too wide, so the width becomes 100 and x moves by 50.
Rect FitAspect(const Rect& area, float aspect) {
  if (area.height <= 0.0f || aspect <= 0.0f) return area;
  if (area.width / area.height > aspect) {
    const float width = area.height * aspect;
    return Rect{area.x + (area.width - width) / 2.0f, area.y, width, area.height};
  }
  const float height = area.width / aspect;
  return Rect{area.x, area.y + (area.height - height) / 2.0f, area.width, height};
}

}  // namespace

DrawContent Image::Content(Rect& screenRect, Vector2) const {
  if (!sprite_) return SolidFill{};
  if (preserveAspect_ && sprite_->height() > 0)
    screenRect = FitAspect(screenRect, static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height()));
  return TextureFill{sprite_};
}

}  // namespace Engine::UI
