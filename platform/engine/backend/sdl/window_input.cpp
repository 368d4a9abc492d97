/*
 * Folds SDL events into one pending state, next_, which BeginFrame copies out for each frame.
 * Mouse and primary-finger events meet in SetPressed and MoveTo, so both drive the same pointer
 * fields, while further fingers keep a list of their own. A refusal from SetPressed travels up
 * through TakeFinger and Take, and the caller has to offer that event again after BeginFrame.
 */
#include "platform/engine/backend/sdl/window_input.h"

#include <algorithm>

namespace Engine::Backend {

bool WindowInput::Take(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) MoveTo(MousePoint(event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Answering true drops these for good; false would make the caller offer them again.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      return SetPressed(event.type == SDL_MOUSEBUTTONDOWN, MousePoint(event.button.x, event.button.y));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return TakeFinger(event.tfinger, event.type);
    case SDL_KEYDOWN:
      // A held key sends repeats, which would otherwise signal the back key again in later frames.
      if (!event.key.repeat &&
          (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        next_.backKeyDown = true;
      return true;
    case SDL_WINDOWEVENT:
      // A mouse that left the window is no longer over the screen; a held press keeps it there.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE && !next_.pointerPressed) next_.pointerPresent = false;
      return true;
    default:
      return true;
  }
}

InputState WindowInput::BeginFrame() {
  InputState state = next_;
  // SetPressed compares against this to tell whether the latest press or release has been seen by
  // a frame.
  deliveredPressed_ = next_.pointerPressed;
  next_.backKeyDown = false;
  return state;
}

bool WindowInput::SetPressed(bool pressed, Vector2 position) {
  // With the button up and delivered, a press sets next_ to pressed. A release before BeginFrame
  // then finds pressed differing from delivered and is refused; after BeginFrame the two agree and
  // it is taken.
  if (pressed != next_.pointerPressed && next_.pointerPressed != deliveredPressed_) return false;
  next_.pointerPressed = pressed;
  MoveTo(position);
  return true;
}

void WindowInput::MoveTo(Vector2 position) {
  next_.pointerPresent = true;
  next_.pointerPosition = position;
}

bool WindowInput::TakeFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
  // Without a primary finger, only a finger going down can claim the role, and only while the
  // pointer is free: one landing during a held mouse press becomes another touch.
  const bool primary = primaryFinger_ ? *primaryFinger_ == finger.fingerId
                                      : type == SDL_FINGERDOWN && !next_.pointerPressed;
  if (!primary) {
    TakeOtherFinger(finger, type);
    return true;
  }
  const Vector2 position = FingerPoint(finger.x, finger.y);
  if (type == SDL_FINGERMOTION) {
    MoveTo(position);
    return true;
  }
  // A refusal must leave primaryFinger_ alone, so that the same event takes this branch again when
  // it is offered later.
  if (!SetPressed(type == SDL_FINGERDOWN, position)) return false;
  primaryFinger_ = type == SDL_FINGERDOWN ? std::optional(finger.fingerId) : std::nullopt;
  return true;
}

void WindowInput::TakeOtherFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
  auto& touches = next_.otherTouches;
  const int id = static_cast<int>(finger.fingerId);
  auto touch = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
  if (type == SDL_FINGERUP) {
    if (touch != touches.end()) touches.erase(touch);
  } else if (touch != touches.end()) {
    // Reached by motion, and also by a repeated down of a known finger, which therefore adds no
    // second entry.
    touch->position = FingerPoint(finger.x, finger.y);
  } else if (type == SDL_FINGERDOWN) {
    touches.push_back({id, FingerPoint(finger.x, finger.y)});
  }
}

// The mouse reports the pixel it is over; its centre is the point.
Vector2 WindowInput::MousePoint(int x, int y) const {
  return flip_.ToBottomLeft({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

// Fingers report fractions of the screen.
Vector2 WindowInput::FingerPoint(float x, float y) const {
  return flip_.ToBottomLeft({x * static_cast<float>(width_), y * static_cast<float>(height_)});
}

}  // namespace Engine::Backend
