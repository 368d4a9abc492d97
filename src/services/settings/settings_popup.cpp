/*
 * Connects the popup's buttons, offers the privacy option when there is one, and closes with or
 * without an animation. Init must come first: it looks up the animator and the privacy settings,
 * subscribes the clicks and leaves the popup hidden. Later activations go through OnEnable, which
 * decides afresh whether the privacy button shows.
 */
#include "src/services/settings/settings_popup.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/button.h"
#include "src/frame/container/dependency_manager.h"

namespace Orvane::Base::Settings::Delivery {

SettingsPopup::SettingsPopup(std::vector<std::shared_ptr<Engine::UI::Button>> closeButtons,
                             std::shared_ptr<Engine::UI::Button> adsPrivacyButton)
    : closeButtons(std::move(closeButtons)), adsPrivacyButton(std::move(adsPrivacyButton)) {}

void SettingsPopup::Init() {
  // May be null, in which case Close hides the popup at once.
  animator = gameObject()->GetComponent<Engine::UI::Animator>();
  adsPrivacySettings = Utils::DependencyManager::Resolve<Ads::Public::IAdsPrivacySettings>();
  // Weak, because the popup holds the buttons and strong captures in their callbacks would keep it
  // alive in a cycle.
  const std::weak_ptr<SettingsPopup> self = std::static_pointer_cast<SettingsPopup>(shared_from_this());
  for (const auto& button : closeButtons)
    button->onClick.Subscribe([self] {
      if (const auto popup = self.lock()) popup->Close();
    });
  adsPrivacyButton->onClick.Subscribe([self] {
    if (const auto popup = self.lock()) popup->OnAdsPrivacy();
  });
  gameObject()->SetActive(false);
}

void SettingsPopup::OnEnable() { adsPrivacyButton->gameObject()->SetActive(IsAdsPrivacyButtonAvailable()); }

void SettingsPopup::Update() {
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Close();
}

// Answers false before Init, while adsPrivacySettings is still null, so it can be asked early.
bool SettingsPopup::IsAdsPrivacyButtonAvailable() const {
  return adsPrivacySettings && adsPrivacySettings->HasToShowPrivacyButton();
}

// Needs Init to have run; the click that leads here is subscribed only after the settings are
// resolved.
void SettingsPopup::OnAdsPrivacy() { adsPrivacySettings->ShowAdsPrivacyOptions(); }

void SettingsPopup::Close() {
  // Without a closing animation there is nothing to wait for.
  if (!animator) {
    gameObject()->SetActive(false);
    return;
  }
  animator->SetTrigger(CloseTrigger);
  // The callback needs its own handle to unsubscribe, yet the handle exists only after Subscribe
  // returns. It therefore captures a shared box, which is filled once the subscription is made.
  auto handle = std::make_shared<Engine::Event<>::Handle>();
  *handle = animator->OnStateMachineExit.Subscribe(
      [self = std::weak_ptr<SettingsPopup>(std::static_pointer_cast<SettingsPopup>(shared_from_this())), handle] {
        const auto popup = self.lock();
        if (!popup) return;
        // Makes the callback one-shot; left subscribed, it would hide the popup again at later
        // state machine exits.
        popup->animator->OnStateMachineExit.Unsubscribe(*handle);
        popup->gameObject()->SetActive(false);
      });
}

}  // namespace Orvane::Base::Settings::Delivery
