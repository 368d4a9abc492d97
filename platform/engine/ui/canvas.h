#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/system/rect.h"

namespace Engine::UI {

// The root of a user-interface tree: a screen-space overlay that always covers the whole screen.
// Layouts are written in canvas units; the scale factor turns them into pixels. With a reference
// width the factor follows the screen (a 1080-unit-wide layout fills any screen's width);
// otherwise it is the factor set, 1 by default. Overlays with a higher sorting order draw above
// and catch the pointer first.
class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  float scaleFactor() const;
  // Must be positive; takes effect while no reference width is set.
  void SetScaleFactor(float factor);
  float referenceWidth() const { return referenceWidth_; }
  // 0 turns the reference width off; otherwise it must be positive.
  void SetReferenceWidth(float width);

  // The screen, in pixels.
  Rect pixelRect() const;

 protected:
  void Awake() override;

 private:
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
  float referenceWidth_ = 0.0f;
};

}  // namespace Engine::UI
