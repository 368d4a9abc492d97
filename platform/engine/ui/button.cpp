/*
 * Pointer handlers set two flags, and CurrentTint works the state out from them and from
 * interactability each time it is asked, so a change to a group above shows without a
 * notification. The link to a target graphic is held weakly on both sides, and SetTargetGraphic
 * keeps the two ends in step.
 */
#include "platform/engine/ui/button.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic.h"

namespace Engine::UI {

bool Button::IsInteractable() const {
  return interactable_ && gameObject() != nullptr && GroupState::Of(*gameObject()).interactable;
}

std::shared_ptr<Graphic> Button::targetGraphic() const {
  if (auto graphic = targetGraphic_.lock()) return graphic;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Button::SetTargetGraphic(const std::shared_ptr<Graphic>& graphic) {
  const auto goneOrThis = [this](const std::weak_ptr<Button>& entry) {
    auto button = entry.lock();
    return !button || button.get() == this;
  };
  if (auto previous = targetGraphic_.lock()) std::erase_if(previous->targetedBy_, goneOrThis);
  targetGraphic_ = graphic;
  if (!graphic) return;
  // The old entry goes before the new one is added, so setting the same graphic twice leaves one
  // entry.
  std::erase_if(graphic->targetedBy_, goneOrThis);
  if (auto self = weak_from_this().lock()) graphic->targetedBy_.push_back(std::static_pointer_cast<Button>(self));
}

Color Button::CurrentTint() const {
  // Disabled wins over pressed. A press dragged off the button shows the normal colour, and the
  // pressed one again if it comes back.
  const Color tint = !IsInteractable()                ? colors_.disabledColor
                     : pointerDown_ && pointerInside_ ? colors_.pressedColor
                                                      : colors_.normalColor;
  return tint * colors_.colorMultiplier;
}

void Button::OnPointerDown(const PointerEventData&) { pointerDown_ = true; }
void Button::OnPointerUp(const PointerEventData&) { pointerDown_ = false; }
void Button::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
void Button::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

// A disabled component receives no pointer up or exit, so a press cut short here would otherwise
// still show when the button is enabled again.
void Button::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
}

}  // namespace Engine::UI
