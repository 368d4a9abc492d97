#pragma once

#include <functional>

#include "platform/sdk/app_platform/dependency_status.h"
#include "platform/sdk/app_platform/messaging.h"
#include "platform/sdk/app_platform/platform_analytics.h"
#include "platform/sdk/app_platform/remote_config.h"
#include "platform/sdk/shared_instance.h"

// The app-platform SDK suite: a dependency check, then analytics, remote configuration and messaging.
namespace Sdk::AppPlatform {

class IAppPlatform {
 public:
  virtual ~IAppPlatform() = default;
  // Checks, and where it can fixes, the suite's native dependencies; `onDone` runs on a worker thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
  virtual IPlatformAnalytics& Analytics() = 0;
  virtual IRemoteConfig& RemoteConfig() = 0;
  virtual IMessaging& Messaging() = 0;
};

// The suite; the simulation unless a test put a double in its place.
SharedInstance<IAppPlatform>& SharedPlatform();

}  // namespace Sdk::AppPlatform
