/*
 * Packs a label's fields into the fill that the renderer lays out.
 */
#include "platform/engine/ui/text.h"

#include <cmath>

namespace Engine::UI {

DrawContent Text::Content(Rect&, Vector2 pixelsPerUnit) const {
  // Only the scale's magnitude counts, so size 14 at -2 pixels per unit gives 28.
  return TextFill{text_, fontSize_ * std::abs(pixelsPerUnit.y), alignment_, wrap_};
}

}  // namespace Engine::UI
