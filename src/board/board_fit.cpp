/*
 * The constructor does the whole fit once and stores the rectangle and two ratios; BoardPoint then
 * only subtracts and multiplies, so another board size or area needs a new BoardFit.
 */
#include "src/board/board_fit.h"

#include <algorithm>
#include <cmath>

namespace Tabula::Slate::Delivery {

BoardFit::BoardFit(int width, int height, Engine::Rect area) {
  const float left = std::round(area.x);
  const float bottom = std::round(area.y);
  // Rounds the far edge, not the width: x 0.4 and width 10.2 give 0 to 11, so areas sharing an
  // edge still meet.
  const float areaWidth = std::round(area.x + area.width) - left;
  const float areaHeight = std::round(area.y + area.height) - bottom;
  const auto boardWidth = static_cast<float>(std::max(width, 1));
  const auto boardHeight = static_cast<float>(std::max(height, 1));
  // Whole pixels, at least one, never past the area; a board of the area's size takes all of it.
  const float scale = std::min(areaWidth / boardWidth, areaHeight / boardHeight);
  const float shownWidth = std::clamp(std::round(boardWidth * scale), 1.0f, std::max(areaWidth, 1.0f));
  const float shownHeight = std::clamp(std::round(boardHeight * scale), 1.0f, std::max(areaHeight, 1.0f));
  // A 1000 x 500 board in 800 x 601 shows as 800 x 400; floor leaves 100 rows below and 101 above.
  shown = {left + std::floor((areaWidth - shownWidth) / 2.0f), bottom + std::floor((areaHeight - shownHeight) / 2.0f),
           shownWidth, shownHeight};
  fills = shownWidth == areaWidth && shownHeight == areaHeight;
  // Taken from the rounded size, not from scale, so the shown edges map onto the board's edges.
  boardPerScreenX = boardWidth / shownWidth;
  boardPerScreenY = boardHeight / shownHeight;
}

Engine::Vector2 BoardFit::BoardPoint(Engine::Vector2 screenPoint) const {
  return {(screenPoint.x - shown.x) * boardPerScreenX, (screenPoint.y - shown.y) * boardPerScreenY};
}

}  // namespace Tabula::Slate::Delivery
