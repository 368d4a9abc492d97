#pragma once

#include "platform/engine/system/rect.h"
#include "platform/engine/system/vector.h"

namespace Tabula::Slate::Delivery {

// Where a board of width x height pixels shows in an area of the screen, and which board position
// lies under a screen point. The board is as large as fits, its aspect kept, centred, on whole
// screen pixels: a board of the area's size covers it a pixel a screen pixel, and a screen point
// is then the board position as it is; any other leaves bands on two sides (or none, when only
// its scale differs).
class BoardFit {
 public:
  // The area in screen pixels; its edges are taken to the nearest whole pixel.
  BoardFit(int width, int height, Engine::Rect area);

  // The board's rectangle on the screen, in whole pixels.
  Engine::Rect Shown() const { return shown; }
  // The board covers the whole area (rounded to whole pixels).
  bool Fills() const { return fills; }
  // The board position (pixels from its bottom left, fractions kept) under a screen point; a point
  // off the board maps to a position off it.
  Engine::Vector2 BoardPoint(Engine::Vector2 screenPoint) const;

 private:
  Engine::Rect shown;
  bool fills = false;
  // Board pixels per screen pixel, across and up.
  float boardPerScreenX = 1.0f;
  float boardPerScreenY = 1.0f;
};

}  // namespace Tabula::Slate::Delivery
