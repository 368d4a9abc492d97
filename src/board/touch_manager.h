#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/system/event.h"
#include "platform/engine/system/vector.h"

namespace Tabula::Slate::Delivery {

// Turns the primary pointer into touch begin and touch end, counting a touch only while the board (the
// desk under the whole board view, round a board of another shape too) is the single user-interface
// graphic under the finger: over a button or a panel more graphics are hit, and so they are over
// anything another canvas draws above the board's (an overlay's button), so taps on controls never
// paint. Lives inside the board screen's canvas.
class TouchManager final : public Engine::Component {
 public:
  Engine::Event<> OnTouchBegin;
  Engine::Event<> OnTouchEnd;

  // A pointer is present, its primary press is held and exactly one graphic lies under it.
  bool IsTouching() const;
  // Screen pixels, origin at the bottom left; (0, 0) without a pointer device.
  Engine::Vector2 TouchPosition() const;
  // The graphics hit at TouchPosition by the ray caster of the canvas this component lies in and by
  // those of the canvases drawn above it; 0 outside a canvas with a ray caster.
  int GetUiElementsClicked() const;

 protected:
  void Start() override;
  void Update() override;
  // A stroke never outlives its screen: switching off mid-touch ends it at once.
  void OnDisable() override;

 private:
  bool wasTouching = false;
};

}  // namespace Tabula::Slate::Delivery
