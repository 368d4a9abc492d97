#pragma once

#include <SDL.h>

#include <optional>

#include "platform/engine/backend/render/vertical_flip.h"
#include "platform/engine/input/input.h"

namespace Engine::Backend {

// Turns the window's SDL events into the engine's input for the coming frame. The mouse and the
// first finger down are the primary pointer (the mouse events SDL makes up from touches are left
// out, so a touch counts once); further fingers are the other touches. Escape and the Android back
// key are the back key. Coordinates arrive in the screen's pixels from the top left (SDL already
// maps window coordinates to the logical screen) and leave from the bottom left.
class WindowInput {
 public:
  WindowInput(int width, int height) : flip_(height), width_(width), height_(height) {}

  // Takes the event into the coming frame's state. Answers false, taking nothing, for a press or a
  // release that would undo one the coming frame has not seen yet: a click shorter than a frame
  // still reaches two frames. Such an event is to be handed in again after the frame.
  bool Take(const SDL_Event& event);

  // The devices for the coming frame; the back key counts in this frame only.
  InputState BeginFrame();

 private:
  bool SetPressed(bool pressed, Vector2 position);
  void MoveTo(Vector2 position);
  Vector2 MousePoint(int x, int y) const;
  Vector2 FingerPoint(float x, float y) const;
  bool TakeFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
  void TakeOtherFinger(const SDL_TouchFingerEvent& finger, Uint32 type);

  VerticalFlip flip_;
  int width_;
  int height_;
  InputState next_;
  bool deliveredPressed_ = false;
  std::optional<SDL_FingerID> primaryFinger_;
};

}  // namespace Engine::Backend
