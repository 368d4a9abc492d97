/*
 * Runs the colour picker popup: touches on the wheel tint and place the indicator, while a lift on
 * the wheel or a preset tap hands a colour to the callback from ShowWith and hides the popup.
 * lastColorPosition carries the indicator's place from one opening to the next. The wheel, presets
 * and close button have no effect here until Init has subscribed to them.
 */
#include "src/board/color_picker/color_picker_popup_view.h"

#include <string>
#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/frame/container/dependency_manager.h"

namespace Tabula::Slate::Delivery {
namespace {

// Zero, as the brushes and the wheel take it: a squared length below 1e-10.
bool IsZero(Engine::Vector2 position) { return position.x * position.x + position.y * position.y < 9.99999944e-11f; }

}  // namespace

ColorPickerPopupView::ColorPickerPopupView(ColorPickerPopupLayout layout) : layout(std::move(layout)) {
  // The parameter of the same name has been moved from by now, so the checks must go through
  // this->.
  if (!this->layout.colorWheel || !this->layout.wheelIndicator || !this->layout.wheelIndicatorTransform ||
      !this->layout.closeButton)
    throw Engine::ArgumentException("The colour picker needs its wheel, indicator and close button", "layout");
}

void ColorPickerPopupView::Init() {
  metrics = Orvane::Utils::DependencyManager::Resolve<Metrics::TabulaMetrics>();
  subscriptions.Listen(layout.closeButton->onClick, [this] { Hide(); });
  subscriptions.Listen(layout.colorWheel->OnColorTouch,
                       [this](Engine::Color color, Engine::Vector2 position) { OnColorTouch(color, position); });
  subscriptions.Listen(layout.colorWheel->OnColorSelected,
                       [this](Engine::Color color, Engine::Vector2) { OnColorSelected(color); });
  for (const auto& preset : layout.presetWidgets)
    subscriptions.Listen(preset->OnPick, [this](Engine::Color color) { OnPresetPicked(color); });
  Hide();
}

void ColorPickerPopupView::ShowWith(std::function<void(Engine::Color)> onPick, Engine::Color currentColor) {
  this->onPick = std::move(onPick);
  gameObject()->SetActive(true);
  // SetColor answers through OnColorTouch, which tints the indicator and puts it back at the
  // remembered place, or hides it if there is none.
  layout.colorWheel->SetColor(currentColor, lastColorPosition);
  // Opened before the views are initialised there is no catalogue to report to.
  if (metrics) metrics->ColorPickerOpened();
}

void ColorPickerPopupView::Hide() { gameObject()->SetActive(false); }

void ColorPickerPopupView::OnColorTouch(Engine::Color color, Engine::Vector2 position) {
  layout.wheelIndicator->SetColor(color);
  // Stored before the zero test, so that leaving the wheel also clears the remembered place.
  lastColorPosition = position;
  if (IsZero(position)) {
    layout.wheelIndicator->gameObject()->SetActive(false);
    return;
  }
  Engine::Log::Debug("====== .anchoredPosition = (" + Engine::ToText(position.x) + "," + Engine::ToText(position.y) +
                     ")");
  layout.wheelIndicatorTransform->SetAnchoredPosition(position);
  layout.wheelIndicator->gameObject()->SetActive(true);
}

// The colour last sampled while the finger moved, not a new sample where it was lifted.
void ColorPickerPopupView::OnColorSelected(Engine::Color color) {
  onPick(color);
  Hide();
}

void ColorPickerPopupView::OnPresetPicked(Engine::Color color) {
  onPick(color);
  // A preset has no place on the wheel; with the position cleared, the next ShowWith leaves the
  // indicator hidden.
  lastColorPosition = {};
  Hide();
}

}  // namespace Tabula::Slate::Delivery
