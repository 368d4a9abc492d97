/*
 * Works out the canvas's scale and pixel rectangle from the screen size at each call, so both
 * follow a resize.
 */
#include "platform/engine/ui/canvas.h"

#include "platform/engine/input/screen.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/canvas_walk.h"

namespace Engine::UI {

float Canvas::scaleFactor() const {
  // With a reference width of 1080, a screen 540 pixels wide gives 0.5.
  return referenceWidth_ > 0.0f ? static_cast<float>(Screen::width()) / referenceWidth_ : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(factor > 0.0f)) throw ArgumentOutOfRangeException("factor", "The scale factor must be positive.");
  scaleFactor_ = factor;
}

void Canvas::SetReferenceWidth(float width) {
  if (!(width >= 0.0f)) throw ArgumentOutOfRangeException("width", "The reference width must not be negative.");
  referenceWidth_ = width;
}

void Canvas::Awake() { RememberCanvas(*this); }

Rect Canvas::pixelRect() const {
  return Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace Engine::UI
