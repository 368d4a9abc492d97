/*
 * Builds the simulated suite from its settings and answers the dependency check. SharedPlatform
 * supplies the factory that loads the settings and creates the suite. The constructor passes each
 * module its own settings section and the shared WorkerAnswers, through which delayed answers go
 * out.
 */
#include "platform/sdk/app_platform/simulated_app_platform.h"

#include <memory>
#include <utility>

#include "platform/sdk/sdk_environment.h"

namespace Sdk::AppPlatform {
namespace {

DependencyStatus ReadDependencies(const Settings& settings) {
  settings.CheckKeys({"result", "delaySeconds"});
  const std::string name = settings.Get("result", "Available");
  // A missing "result" counts as Available, but an unknown name throws instead of falling back.
  if (const auto status = ParseDependencyStatus(name)) return *status;
  throw settings.MustBe("result", "a known dependency result");
}

// Returns its argument so that the key check can run inside the initializer list, before the first
// section is read.
Settings Checked(const Settings& settings) {
  settings.CheckKeys({"dependencies", "remoteConfig", "messaging"});
  return settings;
}

}  // namespace

SharedInstance<IAppPlatform>& SharedPlatform() {
  static SharedInstance<IAppPlatform> platform([] {
    return std::make_shared<SimulatedAppPlatform>(Environment::LoadSettings(SimulatedAppPlatform::SettingsName));
  });
  return platform;
}

SimulatedAppPlatform::SimulatedAppPlatform(const Settings& settings)
    : dependencies_(ReadDependencies(Checked(settings).Section("dependencies"))),
      dependencyDelay_(settings.Section("dependencies").Seconds("delaySeconds", 0.5)),
      remoteConfig_(settings.Section("remoteConfig"), answers_),
      messaging_(settings.Section("messaging"), answers_) {}

void SimulatedAppPlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  // The lambda holds copies of the status and callback, so it does not use this object when it
  // runs.
  answers_.Deliver(dependencyDelay_,
                   [status = dependencies_, onDone = std::move(onDone)](double) { onDone(status); });
}

}  // namespace Sdk::AppPlatform
