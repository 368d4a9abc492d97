#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/core/component.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/system/rect.h"
#include "platform/engine/ui/layout_frame.h"

namespace Engine::UI {

// The rectangle of a user-interface object, placed in its parent's rectangle. The anchors are
// fractions of the parent's rectangle; the offsets are the distances, in the parent's units, of
// this rectangle's corners from the anchor corners. Anchored position and size delta are the same
// placement seen from the pivot. Everything derived is computed from the current fields on each
// call, so nothing goes stale when a parent moves. On a canvas object the canvas drives the
// rectangle (it covers the screen) and these fields have no effect.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 value) {
    anchorMin_ = value;
    Changed();
  }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 value) {
    anchorMax_ = value;
    Changed();
  }

  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Changed();
  }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value) {
    sizeDelta_ = value;
    Changed();
  }

  // Lower-left corner relative to the lower-left anchor; setting it keeps the other corner.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  // Upper-right corner relative to the upper-right anchor; setting it keeps the other corner.
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);

  // The point the rectangle scales and rotates about, as a fraction of its size. Changing it keeps
  // the anchored position and size delta, so the rectangle moves.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 value) {
    pivot_ = value;
    Changed();
  }

  // The pivot's position in the parent's units, measured from the parent's pivot; z is carried
  // but plays no part in layout. Setting it moves the anchored position by the difference.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 value);

  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 value) {
    localScale_ = value;
    Changed();
  }

  // Degrees, each read back in 0 .. 360. Only z turns the element, and only when drawn.
  Vector3 localEulerAngles() const;
  // localEulerAngles().z, the one angle that turns the element.
  float localRotation() const;
  void SetLocalEulerAngles(Vector3 value) {
    localEulerAngles_ = value;
    Changed();
  }
  // The sum of the local angles from the root down, each in 0 .. 360; setting it sets the local
  // angles that give it under the current parents.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 value);

  // This rectangle in its own units, measured from its pivot.
  Rect rect() const;
  // This rectangle on the screen, in pixels, origin at the bottom left.
  Rect WorldRect() const;
  LayoutFrame Frame() const;

  // Moves with every change of this rectangle's fields, and is never the same for two rectangles
  // (a rectangle made where another was freed starts at a new value), so that a layout can tell
  // whether it still holds what it set.
  std::uint64_t version() const { return version_; }

  // Layout arithmetic, given the parent's rectangle in its own units.
  Vector2 SizeIn(const Rect& parentRect) const;
  Vector2 PivotIn(const Rect& parentRect) const;

 private:
  void Changed() { version_ = ++changes_; }
  LayoutFrame ParentFrame() const;
  Vector3 ParentEulerAngles() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
  float localZ_ = 0.0f;
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  Vector3 localEulerAngles_;
  static inline std::uint64_t changes_ = 0;
  std::uint64_t version_ = ++changes_;
};

class RectTransformUtility {
 public:
  // The screen point (pixels, origin at the bottom left) in the rectangle's own units, measured
  // from its pivot. The canvases here are screen overlays, so no camera takes part. Nothing when
  // a zero scale has collapsed the rectangle.
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace Engine::UI
