#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"

namespace Engine::UI {

// Draws the graphics of its object a second time behind them, shifted both ways by the distance
// (in the object's units), in the effect colour: an outline around the shape.
class Outline : public Component {
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color color) { effectColor_ = color; }
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }

 private:
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
};

}  // namespace Engine::UI
