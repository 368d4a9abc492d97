#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/app_platform/remote_config.h"
#include "platform/sdk/worker_answers.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::AppPlatform {

// What the simulated server answers to a fetch.
enum class FetchOutcome { Success, Pending, Throttled, Failed, Canceled };

// Remote values, the fetch outcome and the delays come from settings:
//   {"fetchOutcome": "success" | "pending" | "throttled" | "failed" | "canceled",
//    "remoteValues": {"key": "value", ...}, "throttleSeconds": 3600,
//    "setDefaultsDelaySeconds": 0.1, "fetchDelaySeconds": 0.5, "activateDelaySeconds": 0.1,
//    "clockStartUnixSeconds": 1704067200}
// Times of the module are that clock start plus the frame time, so headless logs stay the same from
// run to run. Keys come in alphabetical order.
class SimulatedRemoteConfig final : public IRemoteConfig {
 public:
  SimulatedRemoteConfig(const Settings& settings, WorkerAnswers& answers);

  void SetDefaultsAsync(std::map<std::string, std::string> defaults, TaskCallback onDone) override;
  void FetchAsync(std::chrono::seconds cacheExpiration, TaskCallback onDone) override;
  void ActivateAsync(TaskCallback onDone) override;
  ConfigInfo Info() const override;
  std::vector<std::string> Keys() const override;
  ConfigValue GetValue(const std::string& key) const override;

 private:
  struct Server {
    FetchOutcome outcome = FetchOutcome::Success;
    std::map<std::string, std::string> values;
    std::chrono::seconds throttle{3600};
    double setDefaultsDelay = 0.1;
    double fetchDelay = 0.5;
    double activateDelay = 0.1;
    std::chrono::seconds clockStart{1704067200};
  };

  struct State {
    mutable std::mutex mutex;
    std::map<std::string, std::string> defaults;
    std::optional<std::map<std::string, std::string>> fetched;
    std::map<std::string, std::string> activated;
    ConfigInfo info;
  };

  static Server ReadServer(const Settings& settings);
  // Applies one fetch to the state; answers how the fetch task ends.
  static TaskStatus Fetch(const Server& server, State& state, double now);

  WorkerAnswers& answers_;
  std::shared_ptr<const Server> server_;
  std::shared_ptr<State> state_;
};

}  // namespace Sdk::AppPlatform
