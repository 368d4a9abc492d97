#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/event.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/event_handlers.h"

namespace Engine::UI {
class Image;
class Outline;
class RectTransform;
}  // namespace Engine::UI

namespace Tabula::Slate::Delivery {

// The colour wheel: a finger moving over it takes the colour of the wheel picture under it, and
// lifting it inside the wheel chooses that colour. Positions are wheel coordinates: the wheel's
// rectangle in its own units, (0, 0) at its bottom-left corner; (0, 0) also means "no position".
// Lives on the object whose rectangle is the wheel.
class ColorWheelWidget final : public Engine::Component,
                               public Engine::UI::IPointerMoveHandler,
                               public Engine::UI::IPointerUpHandler,
                               public Engine::UI::IPointerDownHandler,
                               public Engine::UI::IPointerExitHandler {
 public:
  // The colour under the finger changed, or the finger left: position (0, 0) hides the indicator.
  Engine::Event<Engine::Color, Engine::Vector2> OnColorTouch;
  // The finger was lifted inside the wheel: this colour is chosen.
  Engine::Event<Engine::Color, Engine::Vector2> OnColorSelected;

  // wheelTexture is sampled for colours; mpImage is the wheel's shape, whose outline shows the
  // current colour and must carry an Outline.
  ColorWheelWidget(std::shared_ptr<Engine::Texture2D> wheelTexture, std::shared_ptr<Engine::UI::Image> mpImage);

  // The current colour, shown by the outline, reported with the position clamped into the wheel.
  void SetColor(Engine::Color color, Engine::Vector2 position);

  void OnPointerMove(const Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::UI::PointerEventData& eventData) override;
  // Takes the press, so that the matching pointer up comes here.
  void OnPointerDown(const Engine::UI::PointerEventData& eventData) override;
  void OnPointerExit(const Engine::UI::PointerEventData& eventData) override;

 private:
  // The event's screen position in wheel coordinates.
  Engine::Vector2 GetRelativePointerPos(const Engine::UI::PointerEventData& eventData) const;
  // The same divided by the wheel's size, each clamped to 0..1.
  Engine::Vector2 GetNormalizedPointerPos(const Engine::UI::PointerEventData& eventData) const;
  Engine::UI::RectTransform& Rect() const;
  Engine::Vector2 Size() const;

  std::shared_ptr<Engine::Texture2D> wheelTexture;
  std::shared_ptr<Engine::UI::Image> mpImage;
  std::shared_ptr<Engine::UI::Outline> mpImageOutline;
  Engine::Color currentColor;
};

}  // namespace Tabula::Slate::Delivery
