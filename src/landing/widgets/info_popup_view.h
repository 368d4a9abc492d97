#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/component.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/landing/widgets/i_info_popup.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Tabula::InfoPopup::Delivery {

// Shows a message with OK and, when asked, cancel. Either button runs its action and closes the
// popup without telling the navigator. The banner ad is shown while the popup is open.
class InfoPopupView final : public Engine::Component, public Presentation::IInfoPopup {
 public:
  // The scene's objects behind the popup's fields.
  InfoPopupView(std::shared_ptr<Engine::UI::Text> contentText, std::shared_ptr<Engine::UI::Button> okButton,
                std::shared_ptr<Engine::UI::Button> cancelButton);

  void Init() override;
  void Hide() override;
  void ShowWith(std::string text, std::function<void()> onOk, bool showCancel,
                std::function<void()> onCancel = {}) override;

 private:
  void OnButton(bool confirmed);

  std::shared_ptr<Engine::UI::Text> contentText;
  std::shared_ptr<Engine::UI::Button> okButton;
  std::shared_ptr<Engine::UI::Button> cancelButton;
  std::function<void()> onOk = [] {};
  std::function<void()> onClose = [] {};
  std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower;
  // Counts the showings, so that a button closes only the showing it belongs to.
  std::uint64_t showings = 0;
};

}  // namespace Tabula::InfoPopup::Delivery
