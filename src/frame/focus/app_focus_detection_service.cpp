/*
 * Reports focus gains through a subject, except the one that ends an announced pause. Pausers
 * raise a flag and start a timer; whichever comes first, the next focus gain or the timeout,
 * lowers the flag again.
 */
#include "src/frame/focus/app_focus_detection_service.h"

#include "platform/reactive/application_focus.h"
#include "src/rx/observable_ex.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_side_effects.h"

namespace Orvane::Base::Shared::Domain {

using Utils::MaybeConvertions;
using Utils::MaybeSideEffects;

namespace {

// The timer is not removed from its field after firing or disposal, so it can be disposed here
// more than once.
void End(const Utils::Maybe<std::shared_ptr<Rx::IDisposable>>& subscription) {
  MaybeSideEffects::Do(subscription, [](const std::shared_ptr<Rx::IDisposable>& timer) { timer->Dispose(); });
}

}  // namespace

AppFocusDetectionService::AppFocusDetectionService()
    : focusSubscription(Rx::EveryApplicationFocus().Subscribe([this](bool hasFocus) { OnApplicationFocus(hasFocus); })) {}

AppFocusDetectionService::~AppFocusDetectionService() {
  // The callbacks capture this, so each subscription is ended before the members go away. Pausers
  // are held weakly, and one that is already gone is skipped.
  focusSubscription->Dispose();
  End(timeoutTimer);
  for (const auto& subscription : pauserSubscriptions)
    if (auto pauser = subscription.pauser.lock()) pauser->OnWillPauseApp().Unsubscribe(subscription.handle);
}

Rx::Observable<Rx::Unit> AppFocusDetectionService::OnAppFocus() { return onAppFocusSubject; }

void AppFocusDetectionService::Register(std::shared_ptr<Public::IAppPauser> appPauser) {
  const auto handle = appPauser->OnWillPauseApp().Subscribe([this](float timeoutSeconds) { OnWillPauseApp(timeoutSeconds); });
  pauserSubscriptions.push_back({appPauser, handle});
}

void AppFocusDetectionService::OnWillPauseApp(float timeoutSeconds) {
  willPauseApp = true;
  // Without this an older timer would end a newer pause early: announced at 0 s and 20 s with 30 s
  // each, the flag would drop at 30 s instead of 50 s.
  End(timeoutTimer);
  timeoutTimer = MaybeConvertions::ToMaybe(
      Utils::RxUtils::ObservableEx::Timer(timeoutSeconds).Subscribe([this](const Rx::Unit&) { willPauseApp = false; }));
}

void AppFocusDetectionService::OnApplicationFocus(bool hasFocus) {
  // Losing focus changes nothing; the flag waits for the return.
  if (!hasFocus) return;
  if (!willPauseApp) {
    onAppFocusSubject.OnNext(Rx::Unit{});
    return;
  }
  End(timeoutTimer);
  willPauseApp = false;
}

}  // namespace Orvane::Base::Shared::Domain
