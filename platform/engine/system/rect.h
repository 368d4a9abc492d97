#pragma once

namespace Engine {

// An axis-aligned rectangle in pixels: (x, y) is its bottom-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace Engine
