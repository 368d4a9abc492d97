#pragma once

#include <memory>

#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "src/frame/focus/i_app_pauser.h"

namespace Orvane::Base::Shared::Public {

// Tells when the user came back to the application, not counting returns from pauses that the
// application caused itself and announced.
class IAppFocusDetectionService {
 public:
  virtual ~IAppFocusDetectionService() = default;
  virtual Rx::Observable<Rx::Unit> OnAppFocus() = 0;
  virtual void Register(std::shared_ptr<IAppPauser> appPauser) = 0;
};

}  // namespace Orvane::Base::Shared::Public
