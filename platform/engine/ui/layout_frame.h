#pragma once

#include <optional>

#include "platform/engine/system/vector.h"
#include "platform/engine/system/rect.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Canvas;
class RectTransform;

// Where an element lies on the screen: its rectangle in its own units, measured from its pivot,
// and the mapping of those units to screen pixels (origin at the bottom left). Rotation is carried
// for drawing only; layout and hit-testing treat every element as upright.
struct LayoutFrame {
  Rect rect;
  // The pivot on the screen, in pixels.
  Vector2 origin;
  // Screen pixels per own unit, per axis: the product of the scales from the canvas down.
  Vector2 scale{1.0f, 1.0f};
  // Degrees in 0 .. 360, counter-clockwise, summed from the canvas down.
  float rotation = 0.0f;

  Vector2 ToScreen(Vector2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
  // Nothing when a zero scale has collapsed the element.
  std::optional<Vector2> ToLocal(Vector2 screen) const;
  // The rectangle in screen pixels, corners ordered even under a negative scale.
  Rect ScreenRect() const;
};

// The whole screen, one unit a pixel, pivot in the middle.
LayoutFrame ScreenFrame();
// The whole screen in canvas units: a canvas always covers the screen, wherever it sits in the tree.
LayoutFrame CanvasFrame(const Canvas& canvas);
// A rectangle placed inside its parent's frame by its anchors, offsets, pivot, scale and rotation.
LayoutFrame ChildFrame(const LayoutFrame& parent, const RectTransform& child);
// The frame of an object through its parent chain: a canvas object gets the canvas frame, an
// object without a RectTransform shares its parent's frame, a tree without any gets the screen.
LayoutFrame FrameOf(const GameObject& object);

}  // namespace Engine::UI
