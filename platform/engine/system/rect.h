#pragma once

#include <algorithm>

#include "platform/engine/system/vector.h"

namespace Engine {

// An axis-aligned rectangle in pixels: (x, y) is its bottom-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Drawing, clipping and hit-testing agree on where an edge belongs: the left and bottom edges are
// inside, the right and top ones outside.
inline bool Contains(const Rect& rect, Vector2 point) {
  return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

// The part two rectangles share; zero width or height when they do not meet.
inline Rect Intersection(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  return Rect{left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

inline bool HasArea(const Rect& rect) { return rect.width > 0.0f && rect.height > 0.0f; }

}  // namespace Engine
