#pragma once

#include <optional>

#include "platform/engine/core/component.h"
#include "platform/engine/system/rect.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct LayoutFrame;

// Clips everything drawn on its object and under it to the object's rectangle on the screen, and
// lets the pointer reach those graphics only inside it. Masks inside masks clip to the overlap. A
// nested canvas starts afresh: masks above it do not reach into it.
class RectMask2D : public Component {
 public:
  // The clip of an object with the given frame, under the clip of its parent (nothing: unclipped).
  static std::optional<Rect> ClipUnder(const std::optional<Rect>& above, const GameObject& object,
                                       const LayoutFrame& frame);
};

}  // namespace Engine::UI
