#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/event_subscriptions.h"
#include "platform/engine/system/vector.h"
#include "src/board/color_picker/color_preset_widget.h"
#include "src/board/color_picker/color_wheel_widget.h"
#include "src/board/color_picker/i_color_picker_popup.h"
#include "src/landing/metrics/tabula_metrics.h"

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace Tabula::Slate::Delivery {

// The scene's objects behind the colour picker's fields.
struct ColorPickerPopupLayout {
  std::vector<std::shared_ptr<ColorPresetWidget>> presetWidgets;
  std::shared_ptr<ColorWheelWidget> colorWheel;
  // Tinted with the colour under the finger.
  std::shared_ptr<Engine::UI::Image> wheelIndicator;
  // Placed in wheel coordinates: anchored at the wheel's bottom-left corner.
  std::shared_ptr<Engine::UI::RectTransform> wheelIndicatorTransform;
  std::shared_ptr<Engine::UI::Button> closeButton;
};

// The colour picker popup: a preset tap or a lift on the wheel chooses the tool's colour and closes
// it; the close button closes it without a choice. The indicator stays where the last wheel choice
// was made, from one opening to the next, until a preset is chosen or the finger leaves the wheel.
class ColorPickerPopupView final : public Engine::Component, public Presentation::IColorPickerPopup {
 public:
  explicit ColorPickerPopupView(ColorPickerPopupLayout layout);

  void Init() override;
  void Hide() override;
  void ShowWith(std::function<void(Engine::Color)> onPick, Engine::Color currentColor) override;

 private:
  void OnColorTouch(Engine::Color color, Engine::Vector2 position);
  void OnColorSelected(Engine::Color color);
  void OnPresetPicked(Engine::Color color);

  ColorPickerPopupLayout layout;
  std::function<void(Engine::Color)> onPick = [](Engine::Color) {};
  std::shared_ptr<Metrics::TabulaMetrics> metrics;
  Engine::Vector2 lastColorPosition;
  Engine::EventSubscriptions subscriptions;
};

}  // namespace Tabula::Slate::Delivery
