/*
 * Computes where elements lie on the screen by composing frames from the top down. FrameOf climbs
 * the parents recursively until it meets a canvas or the root, then ChildFrame applies one
 * rectangle at a time on the way back. Nothing is cached, so each call reflects the current
 * fields.
 */
#include "platform/engine/ui/layout_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

// The two arguments are reciprocals. On a 1920 by 1080 screen with 2 pixels per unit, the
// rectangle is 960 by 540 units starting at (-480, -270), and the origin is pixel (960, 540).
LayoutFrame ScreenInUnits(float unitsPerPixel, float pixelsPerUnit) {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  return LayoutFrame{Rect{-width * unitsPerPixel / 2.0f, -height * unitsPerPixel / 2.0f, width * unitsPerPixel,
                          height * unitsPerPixel},
                     Vector2{width / 2.0f, height / 2.0f}, Vector2{pixelsPerUnit, pixelsPerUnit}, 0.0f};
}

}  // namespace

std::optional<Vector2> LayoutFrame::ToLocal(Vector2 screen) const {
  // Guards the divisions below; one collapsed axis is enough to give no answer.
  if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt;
  return Vector2{(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y};
}

Rect LayoutFrame::ScreenRect() const {
  const Vector2 a = ToScreen({rect.x, rect.y});
  const Vector2 b = ToScreen({rect.x + rect.width, rect.y + rect.height});
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

LayoutFrame ScreenFrame() { return ScreenInUnits(1.0f, 1.0f); }

LayoutFrame CanvasFrame(const Canvas& canvas) {
  const float factor = canvas.scaleFactor();
  return ScreenInUnits(1.0f / factor, factor);
}

// The pivot goes through the parent's mapping, so the child's own scale changes its extent but not
// its pivot's place on the screen.
LayoutFrame ChildFrame(const LayoutFrame& parent, const RectTransform& child) {
  const Vector2 size = child.SizeIn(parent.rect);
  const Vector2 pivot = child.pivot();
  const Vector2 position = child.PivotIn(parent.rect);
  const Vector3 scale = child.localScale();
  const float turn = child.localRotation();
  // Most elements are upright: the sum would come to the parent's angle, already in 0 .. 360.
  const bool upright = turn == 0.0f && parent.rotation >= 0.0f && parent.rotation < 360.0f;
  // Measuring from the pivot puts it at (0, 0): a 200 by 100 element with a centred pivot starts
  // at (-100, -50).
  return LayoutFrame{Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, parent.ToScreen(position),
                     Vector2{parent.scale.x * scale.x, parent.scale.y * scale.y},
                     upright ? parent.rotation : std::fmod(parent.rotation + turn, 360.0f)};
}

LayoutFrame FrameOf(const GameObject& object) {
  // Checked before the parent, so nothing above a nested canvas affects its frame.
  if (const auto* canvas = object.FindComponent<Canvas>()) return CanvasFrame(*canvas);
  const LayoutFrame parent = object.parent() ? FrameOf(*object.parent()) : ScreenFrame();
  const auto* rectTransform = object.FindComponent<RectTransform>();
  return rectTransform ? ChildFrame(parent, *rectTransform) : parent;
}

}  // namespace Engine::UI
