#pragma once

#include <memory>

#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/texture/texture2d.h"
#include "src/board/brushes/i_brush.h"

namespace Tabula::Slate::Delivery {

// The stroke bookkeeping both brushes share: the last two samples, the chain of curve pieces between
// them and one upload per sample. A concrete brush says what the first sample of a stroke paints and
// how a piece is painted.
class CurveBrush : public IBrush {
 public:
  void Execute(Engine::Vector2 point) final;
  void Release() final;

 protected:
  // Reads the texture's size once: the brush assumes it does not change.
  CurveBrush(int thickness, Engine::Color color, std::shared_ptr<Engine::Texture2D> texture);

  // The first sample of a stroke; paints nothing unless the brush says otherwise.
  virtual void BeginStroke(Engine::Vector2 point);
  // Paints the piece of the curve that belongs to p1.
  virtual void ColourBetween(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2, int width,
                             Engine::Color color) = 0;

  const int thickness;
  const Engine::Color color;
  const std::shared_ptr<Engine::Texture2D> texture;
  const int textureWidth;
  const int textureHeight;

 private:
  // (0, 0) stands for "no stroke in progress", so a sample exactly there starts a stroke afresh.
  static bool IsZero(Engine::Vector2 v) { return v.x * v.x + v.y * v.y < 9.99999944e-11f; }
  // A sample farther off the board than the board's larger side is moved onto that margin (a
  // coordinate that is not a number onto its low side), so that curve pieces stay a bounded length.
  // A finger or a mouse never gets that far; a script or a broken input device might.
  Engine::Vector2 WithinReach(Engine::Vector2 point) const;

  Engine::Vector2 prevPosition;
  Engine::Vector2 prevPrevPosition;
};

}  // namespace Tabula::Slate::Delivery
