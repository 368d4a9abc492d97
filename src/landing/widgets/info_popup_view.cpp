#include "src/landing/widgets/info_popup_view.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "src/frame/container/dependency_manager.h"

namespace Tabula::InfoPopup::Delivery {

InfoPopupView::InfoPopupView(std::shared_ptr<Engine::UI::Text> contentText,
                             std::shared_ptr<Engine::UI::Button> okButton,
                             std::shared_ptr<Engine::UI::Button> cancelButton)
    : contentText(std::move(contentText)), okButton(std::move(okButton)), cancelButton(std::move(cancelButton)) {}

void InfoPopupView::Init() {
  adShower = Orvane::Utils::DependencyManager::Resolve<Orvane::Base::Ads::Public::IAdShower>();
  const std::weak_ptr<InfoPopupView> self = std::static_pointer_cast<InfoPopupView>(shared_from_this());
  okButton->onClick.Subscribe([self] {
    if (auto popup = self.lock()) popup->OnButton(true);
  });
  cancelButton->onClick.Subscribe([self] {
    if (auto popup = self.lock()) popup->OnButton(false);
  });
  gameObject()->SetActive(false);
}

void InfoPopupView::ShowWith(std::string text, std::function<void()> onOk, bool showCancel,
                             std::function<void()> onCancel) {
  if (!onOk) throw Engine::ArgumentException("The popup needs an OK action", "onOk");
  ++showings;
  this->onOk = std::move(onOk);
  onClose = onCancel ? std::move(onCancel) : [] {};
  contentText->SetText(std::move(text));
  cancelButton->gameObject()->SetActive(showCancel);
  gameObject()->SetActive(true);
  // Opening before the views are initialised is allowed; there is no ad facade to ask then.
  if (adShower) adShower->ShowBanner();
}

void InfoPopupView::Hide() {
  gameObject()->SetActive(false);
  if (adShower) adShower->HideBanner();
}

// The action runs while the popup is still open. An action that shows this popup again keeps
// that new showing open.
void InfoPopupView::OnButton(bool confirmed) {
  const auto showing = showings;
  const auto action = confirmed ? onOk : onClose;
  action();
  if (showings == showing) Hide();
}

}  // namespace Tabula::InfoPopup::Delivery
