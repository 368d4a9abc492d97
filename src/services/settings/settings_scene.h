#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace Orvane::Base::Settings::Delivery {

class SettingsButtonHandler;
class SettingsPopup;

// The popup under `parent` (a canvas): "SettingsPopup" covering the screen with a dimmed backdrop
// ("background", which closes it like "closeButton") and a panel holding "adsPrivacyButton" and
// "closeButton". Its animator plays the closing animation on the trigger "close": the popup fades
// and the panel shrinks for ClosingSeconds, then the state machine exits.
std::shared_ptr<SettingsPopup> BuildSettingsPopup(Engine::GameObject& parent);

// The button "settingsButton" at the top right of `parent` (a canvas), driven by a handler on an
// object of its own ("SettingsButtonHandler"), so that hiding the button leaves the handler running.
std::shared_ptr<SettingsButtonHandler> BuildSettingsButton(Engine::GameObject& parent,
                                                           std::shared_ptr<SettingsPopup> settingsPopup);

inline constexpr float ClosingSeconds = 0.2f;

}  // namespace Orvane::Base::Settings::Delivery
