#pragma once

#include "platform/sdk/app_platform/app_platform.h"
#include "platform/sdk/app_platform/simulated_messaging.h"
#include "platform/sdk/app_platform/simulated_platform_analytics.h"
#include "platform/sdk/app_platform/simulated_remote_config.h"
#include "platform/sdk/worker_answers.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::AppPlatform {

// The desktop stand-in of the suite, set up from the settings file "app_platform":
//   {"dependencies": {"result": "Available", "delaySeconds": 0.5},
//    "remoteConfig": {...}, "messaging": {...}}   (see SimulatedRemoteConfig, SimulatedMessaging)
// Every answer comes from the suite's worker thread (WorkerAnswers).
class SimulatedAppPlatform final : public IAppPlatform {
 public:
  static constexpr const char* SettingsName = "app_platform";

  explicit SimulatedAppPlatform(const Settings& settings);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
  IPlatformAnalytics& Analytics() override { return analytics_; }
  IRemoteConfig& RemoteConfig() override { return remoteConfig_; }
  IMessaging& Messaging() override { return messaging_; }

 private:
  // First, so that it is the last to go: the modules hand their answers to it.
  WorkerAnswers answers_;
  DependencyStatus dependencies_;
  double dependencyDelay_;
  SimulatedPlatformAnalytics analytics_;
  SimulatedRemoteConfig remoteConfig_;
  SimulatedMessaging messaging_;
};

}  // namespace Sdk::AppPlatform
