/*
 * Turns pointer events into scale animations: an accepted press remembers the current scale and
 * shrinks from it, and the matching release animates back to that remembered scale. isTweening is
 * raised while an animation runs and blocks new presses, while isPressed lets a release through
 * only after an accepted press.
 */
#include "src/landing/widgets/button_feedback.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/reactive/rx.h"
#include "src/rx/tween/easings.h"
#include "src/rx/tween/rx_tween.h"

namespace Tabula::Shared::Delivery {

using Orvane::Utils::easings::Easings;
using Orvane::Utils::RxTweener::RxTween;

void ButtonFeedback::Start() {
  button = gameObject()->GetComponent<Engine::UI::Button>();
  rectTransform = gameObject()->GetComponent<Engine::UI::RectTransform>();
}

void ButtonFeedback::OnDestroy() { tweenSubscriptions.Dispose(); }

bool ButtonFeedback::IsPressable() const {
  return button && !button->destroyed() && button->enabled() && button->IsInteractable() && rectTransform &&
         !isTweening;
}

void ButtonFeedback::OnPointerDown(const Engine::UI::PointerEventData&) {
  if (!IsPressable()) return;
  // Read while no animation runs, so a half-grown size is not taken for the one to return to.
  idleScale = rectTransform->localScale();
  isPressed = true;
  ScaleTo(idleScale * (ScalePercent / 100.0f));
}

void ButtonFeedback::OnPointerUp(const Engine::UI::PointerEventData&) {
  if (!isPressed) return;
  isPressed = false;
  // A quick release can come mid-shrink; that animation must stop before the next starts, or both
  // would set the scale.
  tweenSubscriptions.Dispose();
  ScaleTo(idleScale);
}

void ButtonFeedback::ScaleTo(Engine::Vector3 target) {
  // Disposed with the component, so the animation never outlives the object it scales.
  tweenSubscriptions.Add(
      (RxTween::Make(rectTransform->localScale(), target, ScaleDuration / 1000.0f, Easings::CubicOut) |
       Rx::DoOnSubscribe([this] { isTweening = true; }) | Rx::Finally([this] { isTweening = false; }))
          .Subscribe([transform = rectTransform](const Engine::Vector3& scale) { transform->SetLocalScale(scale); }));
}

}  // namespace Tabula::Shared::Delivery
