/*
 * Turns a click on the button into OnPick with the preset colour. The handler captures this and
 * the button is shared, so the destructor must unsubscribe before the widget goes.
 */
#include "src/board/color_picker/color_preset_widget.h"

#include <utility>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/button.h"

namespace Tabula::Slate::Delivery {

ColorPresetWidget::ColorPresetWidget(std::shared_ptr<Engine::UI::Button> button, Engine::Color colorPreset)
    : button(std::move(button)), colorPreset(colorPreset) {
  if (!this->button) throw Engine::ArgumentException("A preset needs its button", "button");
  clickHandle = this->button->onClick.Subscribe([this] { OnPick.Raise(this->colorPreset); });
}

ColorPresetWidget::~ColorPresetWidget() { button->onClick.Unsubscribe(clickHandle); }

}  // namespace Tabula::Slate::Delivery
