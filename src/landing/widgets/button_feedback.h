#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/ui/event_handlers.h"
#include "src/rx/disposer.h"

namespace Engine::UI {
class Button;
class RectTransform;
}

namespace Tabula::Shared::Delivery {

// Shrinks its push button while it is held and brings it back when released. A press that comes
// while the button is still growing back is ignored, and so is its release.
class ButtonFeedback final : public Engine::Component,
                             public Engine::UI::IPointerDownHandler,
                             public Engine::UI::IPointerUpHandler {
 public:
  // The pressed size as a percentage of the size at press time.
  static constexpr float ScalePercent = 93.0f;
  // Milliseconds each scale animation takes.
  static constexpr float ScaleDuration = 150.0f;

  void OnPointerDown(const Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::UI::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsPressable() const;
  void ScaleTo(Engine::Vector3 target);

  std::shared_ptr<Engine::UI::Button> button;
  std::shared_ptr<Engine::UI::RectTransform> rectTransform;
  Orvane::Utils::RxUtils::Disposer tweenSubscriptions;
  Engine::Vector3 idleScale;
  bool isTweening = false;
  bool isPressed = false;
};

}  // namespace Tabula::Shared::Delivery
