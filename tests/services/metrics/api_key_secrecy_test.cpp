/*
 * Sends a known key from a config asset through the metrics and Firebase modules into simulated
 * SDK clients, then searches the captured log messages and two analytics files for it. The files
 * lie under the scratch directory given to Configure. Frames have to run twice: once after the
 * modules start, and again after the metrics calls before the files are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/system/log.h"
#include "platform/sdk/analytics/simulated_analytics_client.h"
#include "platform/sdk/app_platform/simulated_app_platform.h"
#include "platform/sdk/device/simulated_device.h"
#include "platform/sdk/sdk_environment.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/metrics/i_metrics_service.h"
#include "src/services/metrics/metrics_module.h"
#include "src/services/remote_config/firebase_module.h"
#include "tests/platform/sdk/sdk_frames.h"
#include "tests/services/support/config_assets_folder.h"

namespace Orvane::Base::Metrics {
namespace {

using ::testing::Each;
using ::testing::HasSubstr;
using ::testing::Not;

// The config asset and the searches share this constant, so they cannot drift apart. It is pasted
// into JSON unescaped and must hold no quote or backslash.
constexpr const char* ApiKey = "sk-live-5e3c7a91d04b";

// The whole path of the key, through the simulated SDKs with their diagnostics switched on: it
// reaches the event-analytics client and neither a log line nor an analytics file.
TEST(ApiKeySecrecyTest, TheAnalyticsKeyReachesNoLogAndNoAnalyticsFile) {
  // The container is reached through static calls and outlives the test, so it is cleared here and
  // again at the end.
  Utils::DependencyManager::Clear();
  ScratchDir data;
  Sdk::Environment::Configure(data.Path(), {});
  Testing::ConfigAssetsFolder assets;
  assets.Write("metricsConfig", std::string(R"({"AmplitudeApiKey": ")") + ApiKey + R"(", "ChildrenMode": true})");
  Sdk::ScopedInstance<Sdk::Analytics::IAnalyticsClient> client(Sdk::Analytics::SharedClient(),
                                                              std::make_shared<Sdk::Analytics::SimulatedAnalyticsClient>());
  Sdk::ScopedInstance<Sdk::AppPlatform::IAppPlatform> platform(
      Sdk::AppPlatform::SharedPlatform(),
      std::make_shared<Sdk::AppPlatform::SimulatedAppPlatform>(
          Sdk::Settings("app_platform.json", nlohmann::json::parse(R"({"dependencies": {"delaySeconds": 0.1}})"))));
  Sdk::ScopedInstance<Sdk::Device::IDevice> device(Sdk::Device::SharedDevice(),
                                                   std::make_shared<Sdk::Device::SimulatedDevice>(Sdk::Settings("device.json", nullptr)));
  // Capture starts before the modules initialise, so their start-up messages are searched as well.
  Engine::LogCapture log;
  Sdk::Testing::SdkFrames frames;

  Firebase::FirebaseModule::Init();
  MetricsModule::Init();
  // One second comfortably covers the 0.1 s delay configured for the platform's dependencies.
  frames.Seconds(1.0);
  const auto metrics = Utils::DependencyManager::Resolve<Public::IMetricsService>();
  metrics->SetUserProperties("plan", "free");
  metrics->SetCurrentScreen("landing");
  metrics->LogEvent("project_saved", {{"ms_to_create_and_save", 234}});
  frames.Seconds(0.5);

  std::vector<std::string> messages;
  for (const auto& entry : log.Entries()) messages.push_back(entry.message);
  // Each() holds for an empty list, so this check keeps the next one from passing on no messages.
  EXPECT_THAT(messages, Not(::testing::IsEmpty()));
  EXPECT_THAT(messages, Each(Not(HasSubstr(ApiKey))));
  for (const char* file : {"events.jsonl", "platform.jsonl"}) {
    SCOPED_TRACE(file);
    const auto lines = Sdk::Testing::ReadLines(data / "analytics" / file);
    // Finding the event in both files proves that they were written; otherwise the search for the
    // key could pass on no lines.
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("project_saved")));
    EXPECT_THAT(lines, Each(Not(HasSubstr(ApiKey))));
  }
  Utils::DependencyManager::Clear();
  Sdk::Environment::Reset();
}

}  // namespace
}  // namespace Orvane::Base::Metrics
