#pragma once

#include "src/board/brushes/bezier_piece.h"
#include "src/board/brushes/curve_brush.h"

namespace Tabula::Slate::Delivery {

// Stamps filled discs of radius thickness along the curve, and one at the first sample of a stroke, so
// a tap leaves a dot.
class PenBrush final : public CurveBrush {
 public:
  PenBrush(int thickness, Engine::Color color, std::shared_ptr<Engine::Texture2D> texture);

 protected:
  void BeginStroke(Engine::Vector2 point) override;
  void ColourBetween(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2, int width,
                     Engine::Color color) override;

 private:
  // The curve point at t, truncated to whole pixels.
  static Engine::Vector2 GetBezierPointByT(const BezierPiece& piece, float t);
  // Every pixel closer than the radius to the centre; the centre keeps any fraction it has.
  void MarkPixelsToColour(Engine::Vector2 centerPixel, int radius, Engine::Color32 penColor);
};

}  // namespace Tabula::Slate::Delivery
