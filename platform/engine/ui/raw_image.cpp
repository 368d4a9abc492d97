/*
 * Picks a textured or solid fill, leaving the rectangle unchanged.
 */
#include "platform/engine/ui/raw_image.h"

namespace Engine::UI {

DrawContent RawImage::Content(Rect&, Vector2) const {
  if (!texture_) return SolidFill{};
  return TextureFill{texture_, uvRect_};
}

}  // namespace Engine::UI
