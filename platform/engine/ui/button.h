#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/event.h"
#include "platform/engine/ui/event_handlers.h"

namespace Engine::UI {

class Graphic;

// The tints a button lays over its target graphic, by state.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
  Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
  float colorMultiplier = 1.0f;
};

// A push button: onClick is raised when a press that began on the button is released over it,
// while the button is interactable. The tint of its state is applied when the target graphic is
// drawn, so the graphic keeps its own colour.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Its own flag and every canvas group above agree.
  bool IsInteractable() const;

  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  // The graphic set, or else the first graphic on the button's own object.
  std::shared_ptr<Graphic> targetGraphic() const;
  void SetTargetGraphic(const std::shared_ptr<Graphic>& graphic);

  // The tint of the current state: disabled, pressed (held down with the pointer over it), normal.
  Color CurrentTint() const;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  bool interactable_ = true;
  ColorBlock colors_;
  std::weak_ptr<Graphic> targetGraphic_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace Engine::UI
