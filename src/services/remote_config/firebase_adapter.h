#pragma once

#include <memory>

#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/sdk/app_platform/app_platform.h"
#include "src/services/remote_config/ready_signal.h"

namespace Orvane::Base::Firebase::Infrastructure {

// Starts the app-platform suite and announces, once, that it is ready. Everything it sets going
// holds what it needs, so the adapter itself need not be kept.
class FirebaseAdapter {
 public:
  // The shared suite, announcing on the process-wide readiness signal.
  FirebaseAdapter();
  FirebaseAdapter(std::shared_ptr<Sdk::AppPlatform::IAppPlatform> platform, ReadySignal initializedSubject);

  // One value when the suite is ready, replayed to later subscribers. It arrives on the thread that
  // ends the suite's dependency check, which need not be the main thread.
  static Rx::Observable<Rx::Unit> InitializedEmitter();

 private:
  static const ReadySignal& SharedInitializedSubject();
};

}  // namespace Orvane::Base::Firebase::Infrastructure
