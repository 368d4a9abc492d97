#pragma once

#include <memory>
#include <vector>

#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"
#include "src/frame/focus/i_app_focus_detection_service.h"
#include "src/utils/maybe/maybe.h"

namespace Orvane::Base::Shared::Domain {

// Each announced pause swallows the one focus gain that ends it, if that gain comes before the
// pause's timeout runs out; every other focus gain is reported.
class AppFocusDetectionService final : public Public::IAppFocusDetectionService {
 public:
  AppFocusDetectionService();
  ~AppFocusDetectionService() override;

  Rx::Observable<Rx::Unit> OnAppFocus() override;
  void Register(std::shared_ptr<Public::IAppPauser> appPauser) override;

 private:
  void OnWillPauseApp(float timeoutSeconds);
  void OnApplicationFocus(bool hasFocus);

  Rx::Subject<Rx::Unit> onAppFocusSubject;
  bool willPauseApp = false;
  Utils::Maybe<std::shared_ptr<Rx::IDisposable>> timeoutTimer;
  std::shared_ptr<Rx::IDisposable> focusSubscription;
  struct PauserSubscription {
    std::weak_ptr<Public::IAppPauser> pauser;
    Engine::Event<float>::Handle handle;
  };
  std::vector<PauserSubscription> pauserSubscriptions;
};

}  // namespace Orvane::Base::Shared::Domain
