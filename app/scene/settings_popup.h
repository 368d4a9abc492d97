#pragma once

#include <memory>

#include "platform/engine/system/vector.h"

namespace Engine {
class GameObject;
}

namespace Orvane::Base::Settings::Delivery {
class SettingsButtonHandler;
class SettingsPopup;
}  // namespace Orvane::Base::Settings::Delivery

namespace Tabula::App {

// The popup under `parent` (a canvas): "SettingsPopup" covering the screen with a dimmed backdrop
// ("background", which closes it like "closeButton") and a card ("panel") holding "adsPrivacyButton"
// and "closeButton". Its animator plays the closing animation on the trigger "close": the popup fades
// and the panel shrinks for SettingsClosingSeconds, then the state machine exits.
std::shared_ptr<Orvane::Base::Settings::Delivery::SettingsPopup> BuildSettingsPopup(Engine::GameObject& parent);

// The text button "settingsButton" of the given size at `position` from the parent's centre, driven by
// a handler on an object of its own ("SettingsButtonHandler"), so that hiding the button leaves the
// handler running.
std::shared_ptr<Orvane::Base::Settings::Delivery::SettingsButtonHandler> BuildSettingsButton(
    Engine::GameObject& parent, Engine::Vector2 position, Engine::Vector2 size,
    std::shared_ptr<Orvane::Base::Settings::Delivery::SettingsPopup> settingsPopup);

inline constexpr float SettingsClosingSeconds = 0.2f;

}  // namespace Tabula::App
