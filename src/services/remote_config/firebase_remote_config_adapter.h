#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/sdk/app_platform/app_platform.h"
#include "src/services/remote_config/i_dynamic_config_service.h"

namespace Orvane::Base::DynamicConfig::Infrastructure {

// Once the suite is ready: installs the defaults, fetches the remote values once, activates them
// when the fetch succeeded, and logs what it then holds. The first step runs on the thread that
// announces readiness; every step after it continues on the main thread.
class FirebaseRemoteConfigAdapter final : public Public::IDynamicConfigService {
 public:
  enum class State { WaitingForFirebase = 0, Initializing = 1, Fetching = 2, UpToDate = 3 };

  // The shared suite and its readiness signal.
  explicit FirebaseRemoteConfigAdapter(std::map<std::string, std::string> defaults);
  FirebaseRemoteConfigAdapter(std::map<std::string, std::string> defaults,
                              const Rx::Observable<Rx::Unit>& initializedEmitter,
                              std::shared_ptr<Sdk::AppPlatform::IAppPlatform> platform);
  ~FirebaseRemoteConfigAdapter() override;
  FirebaseRemoteConfigAdapter(const FirebaseRemoteConfigAdapter&) = delete;
  FirebaseRemoteConfigAdapter& operator=(const FirebaseRemoteConfigAdapter&) = delete;

  // Asks the suite, whatever the state: the activated remote value, else the default.
  std::string GetValue(const std::string& key) override;

  State currentState() const;

 private:
  // Shared with the suite's callbacks, which may come after this object is gone.
  struct Flow;

  std::shared_ptr<Sdk::AppPlatform::IAppPlatform> platform;
  std::shared_ptr<Flow> flow;
  std::shared_ptr<Rx::IDisposable> initializedSubscription;
};

}  // namespace Orvane::Base::DynamicConfig::Infrastructure
