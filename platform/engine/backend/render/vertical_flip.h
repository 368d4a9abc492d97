#pragma once

#include <SDL.h>

#include "platform/engine/system/vector.h"
#include "platform/engine/system/rect.h"

namespace Engine::Backend {

// The one place where the engine's coordinates (origin at the bottom left, y up) meet SDL's
// (origin at the top left, y down), for a surface of the given height in pixels: a screen, or a
// texture measured in its own pixels. Textures keep their pixel rows bottom-up, SDL top-down.
class VerticalFlip {
 public:
  explicit VerticalFlip(int height) : height_(height) {}

  int height() const { return height_; }

  SDL_FRect ToTopLeft(const Rect& rect) const {
    return {rect.x, static_cast<float>(height_) - rect.y - rect.height, rect.width, rect.height};
  }
  SDL_FPoint ToTopLeft(Vector2 point) const { return {point.x, static_cast<float>(height_) - point.y}; }
  Vector2 ToBottomLeft(SDL_FPoint point) const { return {point.x, static_cast<float>(height_) - point.y}; }

  // The same pixel row counted from the other edge; the mapping is its own inverse.
  int Row(int row) const { return height_ - 1 - row; }

 private:
  int height_;
};

}  // namespace Engine::Backend
