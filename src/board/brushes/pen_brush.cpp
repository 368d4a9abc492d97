/*
 * Paints a pen stroke by stamping a filled disc at every curve point that CalculateBezierPoints
 * hands out, and one at the stroke's first sample. The pixels are only set in the texture here;
 * the upload that shows them belongs to the stroke code of CurveBrush.
 */
#include "src/board/brushes/pen_brush.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tabula::Slate::Delivery {

PenBrush::PenBrush(int thickness, Engine::Color color, std::shared_ptr<Engine::Texture2D> texture)
    : CurveBrush(thickness, color, std::move(texture)) {}

void PenBrush::BeginStroke(Engine::Vector2 point) { MarkPixelsToColour(point, thickness, Engine::Color32(color)); }

void PenBrush::ColourBetween(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2, int width,
                             Engine::Color color) {
  const BezierPiece piece = BezierPiece::Around(p0, p1, p2);
  const Engine::Color32 penColor(color);
  CalculateBezierPoints(piece, [&](float t) { MarkPixelsToColour(GetBezierPointByT(piece, t), width, penColor); });
}

Engine::Vector2 PenBrush::GetBezierPointByT(const BezierPiece& piece, float t) {
  const Engine::Vector2 point = piece.PointAt(t);
  // Truncation goes towards zero, so 12.7 becomes 12 and -0.4 becomes 0.
  return {std::trunc(point.x), std::trunc(point.y)};
}

void PenBrush::MarkPixelsToColour(Engine::Vector2 centerPixel, int radius, Engine::Color32 penColor) {
  // The range test below is negated as a whole, so a centre that is not a number fails it and
  // returns too.
  const auto r = static_cast<float>(radius);
  // A disc entirely off the board paints nothing; leaving it out early also keeps the conversions below
  // in range.
  if (!(centerPixel.x > -r - 1.0f && centerPixel.x < static_cast<float>(textureWidth) + r + 1.0f &&
        centerPixel.y > -r - 1.0f && centerPixel.y < static_cast<float>(textureHeight) + r + 1.0f))
    return;
  const int cx = static_cast<int>(centerPixel.x);
  const int cy = static_cast<int>(centerPixel.y);
  const float radiusSquared = r * r;
  // The box is clipped to the texture, so SetPixel gets only coordinates that exist.
  const int left = std::max(cx - radius, 0);
  const int right = std::min(cx + radius, textureWidth - 1);
  const int bottom = std::max(cy - radius, 0);
  const int top = std::min(cy + radius, textureHeight - 1);
  for (int x = left; x <= right; ++x) {
    const float dx = centerPixel.x - static_cast<float>(x);
    for (int y = bottom; y <= top; ++y) {
      const float dy = centerPixel.y - static_cast<float>(y);
      // The comparison is strict: around a whole centre, radius 1 paints one pixel and radius 2
      // paints a 3 x 3 block.
      if (dx * dx + dy * dy < radiusSquared) texture->SetPixel(x, y, penColor);
    }
  }
}

}  // namespace Tabula::Slate::Delivery
