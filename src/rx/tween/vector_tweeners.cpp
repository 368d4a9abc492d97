/*
 * Writes each tweened vector to the rect transform of the tweener's object, as a local position or
 * a local scale.
 */
#include "src/rx/tween/vector_tweeners.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace Orvane::Utils::RxTweener {

Rx::Observable<Rx::Unit> PositionTweener::Play() {
  return PlayWith([this](const Engine::Vector3& position) {
    // Without a rect transform the value is skipped, yet the stream still reports a Unit for it.
    if (auto transform = gameObject()->GetComponent<Engine::UI::RectTransform>()) transform->SetLocalPosition(position);
  });
}

Rx::Observable<Rx::Unit> ScaleTweener::Play() {
  return PlayWith([this](const Engine::Vector3& scale) {
    if (auto transform = gameObject()->GetComponent<Engine::UI::RectTransform>()) transform->SetLocalScale(scale);
  });
}

}  // namespace Orvane::Utils::RxTweener
