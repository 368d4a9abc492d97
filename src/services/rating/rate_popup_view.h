#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/event.h"
#include "src/frame/navigation/i_popup.h"
#include "src/services/rating/i_rate_popup_view.h"
#include "src/services/rating/rate_popup_presenter.h"

namespace Engine::UI {
class Button;
}

namespace Orvane::Base::AppRate::Delivery {

// The rate popup: rate, write feedback or close for now. Each button closes the popup itself,
// without the navigator; the back key closes it for now, as the close button does and as a phone's
// dialog does. Waits, initialised, for a caller to open it.
class RatePopupView final : public Engine::Component,
                            public Presentation::IRatePopupView,
                            public virtual Navigation::IPopup {
 public:
  // The scene's buttons behind the popup's fields.
  RatePopupView(std::shared_ptr<Engine::UI::Button> rateButton, std::shared_ptr<Engine::UI::Button> writeButton,
                std::shared_ptr<Engine::UI::Button> closeButton);
  ~RatePopupView() override;

  void Init() override;
  void Hide() override;

  Engine::Event<ExitAction>& OnShow() override { return onShow; }
  Engine::Event<>& OnRate() override { return onRate; }
  Engine::Event<>& OnWrite() override { return onWrite; }
  Engine::Event<>& OnClose() override { return onClose; }
  void ShowWith(ExitAction onExitAppForFeedback) override;
  void Close() override;

 protected:
  void Update() override;

 private:
  struct Click {
    std::shared_ptr<Engine::UI::Button> button;
    Engine::Event<>::Handle handle = 0;
  };
  void Connect(Click& click, Engine::Event<>& event);

  Engine::Event<ExitAction> onShow;
  Engine::Event<> onRate;
  Engine::Event<> onWrite;
  Engine::Event<> onClose;
  Click rateButton;
  Click writeButton;
  Click closeButton;
  std::unique_ptr<Presentation::RatePopupPresenter> presenter;
};

}  // namespace Orvane::Base::AppRate::Delivery
