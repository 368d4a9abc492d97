#pragma once

#include <memory>
#include <vector>

#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic.h"
#include "src/rx/tween/tweener.h"

namespace Orvane::Utils::RxTweener {

class FloatTweener : public Tweener<float> {
 protected:
  FloatTweener() : Tweener(0.0f, 1.0f, Rx::RepeatGuard::StopOnEmptyPass, true) {}
};

// The alpha of every graphic on its own object, keeping their red, green and blue.
class AlphaTweener final : public FloatTweener {
 public:
  Rx::Observable<Rx::Unit> Play() override;

 private:
  std::vector<std::shared_ptr<Engine::UI::Graphic>>& UiElements();
  std::vector<std::shared_ptr<Engine::UI::Graphic>> uiElements;
  bool uiElementsFound = false;
};

// The alpha of the group opacity on its own object.
class GroupAlphaTweener final : public FloatTweener {
 public:
  Rx::Observable<Rx::Unit> Play() override;

 private:
  std::shared_ptr<Engine::UI::CanvasGroup> opacityGroup;
};

// The z angle in degrees, keeping the object's own x and y angles.
class RotationTweener final : public FloatTweener {
 public:
  Rx::Observable<Rx::Unit> Play() override;

 private:
  void Rotate(float angle);
};

}  // namespace Orvane::Utils::RxTweener
