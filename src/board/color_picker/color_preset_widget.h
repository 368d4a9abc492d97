#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/event.h"

namespace Engine::UI {
class Button;
}

namespace Tabula::Slate::Delivery {

// One preset colour of the colour picker: a tap on its button raises OnPick with the colour.
class ColorPresetWidget final : public Engine::Component {
 public:
  Engine::Event<Engine::Color> OnPick;

  ColorPresetWidget(std::shared_ptr<Engine::UI::Button> button, Engine::Color colorPreset);
  ~ColorPresetWidget() override;

 private:
  std::shared_ptr<Engine::UI::Button> button;
  Engine::Color colorPreset;
  Engine::Event<>::Handle clickHandle;
};

}  // namespace Tabula::Slate::Delivery
