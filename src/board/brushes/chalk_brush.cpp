/*
 * Paints one curve piece by walking its parameters and stamping a row of pixels across the stroke
 * at each. ColourBetween does the bounds test and the pixel writes, while GetBezierPointByT only
 * computes positions and passes them to emit. The changed pixels are applied by
 * CurveBrush::Execute once the piece is done.
 */
#include "src/board/brushes/chalk_brush.h"

#include <cmath>
#include <utility>

namespace Tabula::Slate::Delivery {

ChalkBrush::ChalkBrush(int thickness, Engine::Color color, std::shared_ptr<Engine::Texture2D> texture)
    : CurveBrush(thickness, color, std::move(texture)) {}

template <typename Emit>
void ChalkBrush::GetBezierPointByT(const BezierPiece& piece, float t, int width, Emit&& emit) {
  const Engine::Vector2 point = piece.PointAt(t);
  const Engine::Vector2 tangent = piece.TangentAt(t);
  const float q = Length(tangent);
  const Engine::Vector2 normal{-tangent.y / q, tangent.x / q};
  // The centre is cut to a whole pixel before the offset is added: x = 10.9 with an offset of 1.2
  // lands in column 11, where the uncut sum 12.1 would land in 12.
  const float x = std::trunc(point.x);
  const float y = std::trunc(point.y);
  for (int w = -width; w <= width; ++w) {
    const auto step = static_cast<float>(w);
    emit(Engine::Vector2{x + normal.x * step, y + normal.y * step});
  }
}

void ChalkBrush::ColourBetween(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2, int width,
                               Engine::Color color) {
  const BezierPiece piece = BezierPiece::Around(p0, p1, p2);
  const Engine::Color32 chalkColor(color);
  // The bounds are floats so that the test precedes the cast to int, which would truncate -0.5
  // into column 0.
  const auto right = static_cast<float>(textureWidth);
  const auto top = static_cast<float>(textureHeight);
  CalculateBezierPoints(piece, [&](float t) {
    GetBezierPointByT(piece, t, width, [&](Engine::Vector2 p) {
      // Comparisons with NaN are false, so points that are not finite fail this test too.
      if (p.x >= 0.0f && p.x < right && p.y >= 0.0f && p.y < top)
        texture->SetPixel(static_cast<int>(p.x), static_cast<int>(p.y), chalkColor);
    });
  });
}

}  // namespace Tabula::Slate::Delivery
