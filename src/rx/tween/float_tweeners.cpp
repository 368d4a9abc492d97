/*
 * Applies each tweened float to the tweener's object as an alpha or a z angle. Play only builds
 * the stream; components are looked up when values arrive. Graphics and the opacity group are then
 * kept, while the transform is fetched anew for each value.
 */
#include "src/rx/tween/float_tweeners.h"

#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace Orvane::Utils::RxTweener {
namespace {

// The remainder keeps the sign of its input, so negatives are shifted up a turn: -30 becomes 330,
// and 725 becomes 5.
float Normalized(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

std::vector<std::shared_ptr<Engine::UI::Graphic>>& AlphaTweener::UiElements() {
  if (!uiElementsFound) {
    uiElements = gameObject()->GetComponents<Engine::UI::Graphic>();
    uiElementsFound = true;
  }
  return uiElements;
}

Rx::Observable<Rx::Unit> AlphaTweener::Play() {
  return PlayWith([this](float alpha) {
    for (const auto& element : UiElements()) {
      Engine::Color color = element->color();
      color.a = alpha;
      element->SetColor(color);
    }
  });
}

Rx::Observable<Rx::Unit> GroupAlphaTweener::Play() {
  return PlayWith([this](float alpha) {
    // A failed lookup leaves the pointer null, so it is tried again at the next value.
    if (!opacityGroup) opacityGroup = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (opacityGroup) opacityGroup->SetAlpha(alpha);
  });
}

Rx::Observable<Rx::Unit> RotationTweener::Play() {
  return PlayWith([this](float angle) { Rotate(angle); });
}

void RotationTweener::Rotate(float angle) {
  auto transform = gameObject()->GetComponent<Engine::UI::RectTransform>();
  if (!transform) return;
  const Engine::Vector3 local = transform->localEulerAngles();
  transform->SetEulerAngles({Normalized(local.x), Normalized(local.y), angle});
}

}  // namespace Orvane::Utils::RxTweener
