/*
 * Keeps a cover object active while it asks an ad shower for an app-open ad, then deactivates it.
 * Two signals lead to the same Disable: a timer and the first close of an ad. Both hold the view
 * weakly, so neither keeps it alive.
 */
#include "src/ads/delivery/app_open_loading_view.h"

#include "platform/engine/core/game_object.h"
#include "platform/reactive/operators/first.h"
#include "src/rx/observable_ex.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_side_effects.h"

namespace Orvane::Base::Ads::Delivery {

using Utils::MaybeConvertions;
using Utils::MaybeSideEffects;

void AppOpenLoadingView::Show(std::shared_ptr<Public::IAdShower> adShower) {
  this->adShower = std::move(adShower);
  const auto self = std::weak_ptr<AppOpenLoadingView>(std::static_pointer_cast<AppOpenLoadingView>(shared_from_this()));
  const auto disable = [self](const Rx::Unit&) {
    if (const auto view = self.lock()) view->Disable();
  };
  // Both subscriptions come before the show attempt, which may open an already loaded ad at once,
  // so its close can't be missed.
  disableTimer = MaybeConvertions::ToMaybe(Utils::RxUtils::ObservableEx::Timer(SecondsToDisable).Subscribe(disable));
  closeSubscription = MaybeConvertions::ToMaybe((this->adShower->OnAppOpenAdClosed() | Rx::First()).Subscribe(disable));
  this->adShower->TryToShowAppOpenAd(SecondsToDisable);
}

void AppOpenLoadingView::Disable() {
  if (adShower) adShower->StopTryingToShowAppOpenAd();
  EndSubscriptions();
  gameObject()->SetActive(false);
}

void AppOpenLoadingView::OnDestroy() { EndSubscriptions(); }

// Emptying both fields keeps OnDestroy from disposing the same subscriptions again after Disable.
void AppOpenLoadingView::EndSubscriptions() {
  const auto end = [](const std::shared_ptr<Rx::IDisposable>& subscription) { subscription->Dispose(); };
  MaybeSideEffects::Do(disableTimer, end);
  MaybeSideEffects::Do(closeSubscription, end);
  disableTimer = {};
  closeSubscription = {};
}

}  // namespace Orvane::Base::Ads::Delivery
