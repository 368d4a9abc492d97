/*
 * Opens the settings popup on a click and keeps the button's visibility in step with the popup's
 * privacy option. Start initialises the popup and connects the click, while the polling timer
 * lives from OnEnable to OnDisable.
 */
#include "src/services/settings/settings_button_handler.h"

#include <cstdint>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/reactive/interval.h"
#include "src/services/settings/settings_popup.h"

namespace Orvane::Base::Settings::Delivery {

SettingsButtonHandler::SettingsButtonHandler(std::shared_ptr<SettingsPopup> settingsPopup,
                                             std::shared_ptr<Engine::UI::Button> settingsButton)
    : settingsPopup(std::move(settingsPopup)), settingsButton(std::move(settingsButton)) {}

void SettingsButtonHandler::Start() {
  // Until this has run the popup reports no privacy option, so an earlier refresh hides the button
  // and a later tick can bring it back.
  settingsPopup->Init();
  // A strong pointer would form a cycle: the handler holds the button, whose callback would hold
  // the handler.
  settingsButton->onClick.Subscribe([self = std::weak_ptr<SettingsButtonHandler>(
                                         std::static_pointer_cast<SettingsButtonHandler>(shared_from_this()))] {
    if (const auto handler = self.lock()) handler->OpenSettings();
  });
}

void SettingsButtonHandler::OnEnable() {
  RefreshButton();
  // The first tick comes only after a full period, hence the direct refresh above. The callback
  // uses a bare `this`, so OnDisable must dispose the timer.
  refreshTimer = Rx::Interval(RefreshSeconds).Subscribe([this](std::int64_t) { RefreshButton(); });
}

void SettingsButtonHandler::OnDisable() {
  if (refreshTimer) refreshTimer->Dispose();
  refreshTimer.reset();
}

void SettingsButtonHandler::OpenSettings() { settingsPopup->gameObject()->SetActive(true); }

void SettingsButtonHandler::RefreshButton() {
  settingsButton->gameObject()->SetActive(settingsPopup->IsAdsPrivacyButtonAvailable());
}

}  // namespace Orvane::Base::Settings::Delivery
