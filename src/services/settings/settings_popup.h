#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "src/ads/public/i_ads_privacy_settings.h"

namespace Engine::UI {
class Animator;
class Button;
}  // namespace Engine::UI

namespace Orvane::Base::Settings::Delivery {

// A small popup whose one option opens the consent SDK's privacy options. Any close button, and the
// back key as on a phone's dialog, plays the closing animation (the animator on the popup's own
// object) and the popup hides when it ends.
class SettingsPopup final : public Engine::Component {
 public:
  static constexpr const char* CloseTrigger = "close";

  // The scene's objects behind the popup's fields.
  SettingsPopup(std::vector<std::shared_ptr<Engine::UI::Button>> closeButtons,
                std::shared_ptr<Engine::UI::Button> adsPrivacyButton);

  void Init();
  bool IsAdsPrivacyButtonAvailable() const;
  void OnAdsPrivacy();
  void Close();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<std::shared_ptr<Engine::UI::Button>> closeButtons;
  std::shared_ptr<Engine::UI::Button> adsPrivacyButton;
  std::shared_ptr<Engine::UI::Animator> animator;
  std::shared_ptr<Ads::Public::IAdsPrivacySettings> adsPrivacySettings;
};

}  // namespace Orvane::Base::Settings::Delivery
