/*
 * Relays button clicks and the Escape key as the popup's own events, and shows or hides the
 * popup's object. Init creates the presenter and connects the buttons, so it has to run before
 * ShowWith.
 */
#include "src/services/rating/rate_popup_view.h"

#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/ui/button.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/rating/app_rate_config.h"

namespace Orvane::Base::AppRate::Delivery {

RatePopupView::RatePopupView(std::shared_ptr<Engine::UI::Button> rateButton,
                             std::shared_ptr<Engine::UI::Button> writeButton,
                             std::shared_ptr<Engine::UI::Button> closeButton)
    : rateButton{std::move(rateButton)}, writeButton{std::move(writeButton)}, closeButton{std::move(closeButton)} {}

// A handle of 0 means Connect never ran for that button, as when the view goes before Init. The
// others must be unsubscribed, because their callbacks refer to this view's events while the
// shared buttons may live on.
RatePopupView::~RatePopupView() {
  for (Click* click : {&rateButton, &writeButton, &closeButton})
    if (click->handle != 0) click->button->onClick.Unsubscribe(click->handle);
}

void RatePopupView::Init() {
  using Utils::DependencyManager;
  const auto config = DependencyManager::Resolve<AppRateConfig>();
  // The presenter is the last declared field, so it is destroyed before the events and buttons it
  // can reach through the view.
  presenter = std::make_unique<Presentation::RatePopupPresenter>(
      *this, config->SessionsToSnooze, DependencyManager::Resolve<Public::IRateStateRepository>(),
      DependencyManager::Resolve<Metrics::Public::IMetricsService>(), config->EmailRecipient);
  Connect(rateButton, onRate);
  Connect(writeButton, onWrite);
  Connect(closeButton, onClose);
}

// The callback keeps `event` by reference, so the event must outlive the subscription; the view's
// own fields do, as the destructor unsubscribes first.
void RatePopupView::Connect(Click& click, Engine::Event<>& event) {
  click.handle = click.button->onClick.Subscribe([&event] { event.Raise(); });
}

void RatePopupView::ShowWith(ExitAction onExitAppForFeedback) {
  // Activated before the event is raised, so that a handler closing the popup at once leaves it
  // hidden.
  gameObject()->SetActive(true);
  onShow.Raise(std::move(onExitAppForFeedback));
}

void RatePopupView::Update() {
  // Raises the close event instead of hiding directly, so the back key is handled exactly like the
  // close button.
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) onClose.Raise();
}

void RatePopupView::Hide() { gameObject()->SetActive(false); }

void RatePopupView::Close() { Hide(); }

}  // namespace Orvane::Base::AppRate::Delivery
