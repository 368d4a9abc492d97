#pragma once

#include "src/board/brushes/bezier_piece.h"
#include "src/board/brushes/curve_brush.h"

namespace Tabula::Slate::Delivery {

// Paints, at every curve parameter, a segment across the stroke 2 * thickness + 1 pixels long, one pixel
// a step along the curve's normal. On bends and diagonals neighbouring segments leave pixels between
// them unpainted, which is the chalk's grain. The first sample of a stroke paints nothing. The eraser is
// a chalk in the board's empty colour.
class ChalkBrush final : public CurveBrush {
 public:
  ChalkBrush(int thickness, Engine::Color color, std::shared_ptr<Engine::Texture2D> texture);

 protected:
  void ColourBetween(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2, int width,
                     Engine::Color color) override;

 private:
  // The segment's points at t, in order from -width to +width along the normal; where the tangent has
  // no length they are not finite numbers.
  template <typename Emit>
  static void GetBezierPointByT(const BezierPiece& piece, float t, int width, Emit&& emit);
};

}  // namespace Tabula::Slate::Delivery
