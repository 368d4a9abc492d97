/*
 * Paints each tweened colour onto the graphics of the tweener's object.
 */
#include "src/rx/tween/color_tweeners.h"

#include "platform/engine/core/game_object.h"

namespace Orvane::Utils::RxTweener {

Rx::Observable<Rx::Unit> UIColorTweener::Play() {
  return PlayWith([this](const Engine::Color& color) {
    // Looked up once, at the first value, so graphics added to the object later are not coloured.
    if (!uiElementsFound) {
      uiElements = gameObject()->GetComponents<Engine::UI::Graphic>();
      uiElementsFound = true;
    }
    for (const auto& element : uiElements) element->SetColor(color);
  });
}

}  // namespace Orvane::Utils::RxTweener
