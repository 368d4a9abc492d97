#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/reactive/disposable.h"

namespace Engine::UI {
class Button;
}

namespace Orvane::Base::Settings::Delivery {

class SettingsPopup;

// Drives the settings button: it is visible only while the popup has its privacy option to offer,
// which becomes known only once the consent request is answered, so it looks again every
// RefreshSeconds while active. It must not sit on the button's own object, which it hides.
class SettingsButtonHandler final : public Engine::Component {
 public:
  static constexpr double RefreshSeconds = 2.0;

  SettingsButtonHandler(std::shared_ptr<SettingsPopup> settingsPopup,
                        std::shared_ptr<Engine::UI::Button> settingsButton);

  void OpenSettings();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshButton();

  std::shared_ptr<SettingsPopup> settingsPopup;
  std::shared_ptr<Engine::UI::Button> settingsButton;
  std::shared_ptr<Rx::IDisposable> refreshTimer;
};

}  // namespace Orvane::Base::Settings::Delivery
