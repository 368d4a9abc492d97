/*
 * Sets up the colour family of tweeners: the base supplies default end colours and loop settings,
 * and the concrete tweener applies each colour to graphics it looks up once and keeps.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/system/color.h"
#include "platform/engine/ui/graphic.h"
#include "src/rx/tween/tweener.h"

namespace Orvane::Utils::RxTweener {

class ColorTweener : public Tweener<Engine::Color> {
 protected:
  ColorTweener() : Tweener({0.8f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.5f, 0.8f, 1.0f}, Rx::RepeatGuard::None, false) {}
};

// The whole colour of every graphic on its own object.
class UIColorTweener final : public ColorTweener {
 public:
  Rx::Observable<Rx::Unit> Play() override;

 private:
  std::vector<std::shared_ptr<Engine::UI::Graphic>> uiElements;
  // Separate from the list, so that a lookup that found nothing also counts as done.
  bool uiElementsFound = false;
};

}  // namespace Orvane::Utils::RxTweener
