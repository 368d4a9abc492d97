#pragma once

#include "platform/engine/system/vector.h"

namespace Tabula::Slate::Delivery {

// What the drawable surface asks of a brush: one pointer sample a frame while a touch lasts, then the
// end of the stroke. A brush paints into the board texture it was built on.
class IBrush {
 public:
  virtual ~IBrush() = default;
  // Paints towards the next sample (board pixels) and makes the change visible.
  virtual void Execute(Engine::Vector2 point) = 0;
  // Ends the stroke: the next Execute starts a new one. Paints nothing.
  virtual void Release() = 0;
};

}  // namespace Tabula::Slate::Delivery
