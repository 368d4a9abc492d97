/*
 * Runs MetricsModule::Init against a recording analytics client, a fake platform and a recording
 * device, and checks which sinks the `metricsConfig` asset switches on. The fixture puts these
 * objects into the shared slots and empties the container before and after each test. A test
 * writes the asset, calls Init, resolves IMetricsService and looks at what reached each sink. The
 * asset has to exist before Init runs, because Init throws without it.
 */
#include "src/services/metrics/metrics_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdk/analytics/recording_analytics_client.h"
#include "platform/sdk/app_platform/fake_app_platform.h"
#include "platform/sdk/device/recording_device.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/metrics/multi_metrics_service.h"
#include "src/services/remote_config/firebase_module.h"
#include "tests/services/support/config_assets_folder.h"

namespace Orvane::Base::Metrics {
namespace {

using Utils::DependencyManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class MetricsModuleTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the fake platform is already in
  // the shared slot when FirebaseModule::Init is called.
  MetricsModuleTest() {
    DependencyManager::Clear();
    // The process-wide readiness signal, announced through the fake suite (it stays announced).
    Firebase::FirebaseModule::Init();
    platform->CompleteDependencyCheck(Sdk::AppPlatform::DependencyStatus::Available);
  }
  ~MetricsModuleTest() override { DependencyManager::Clear(); }

  std::vector<std::string> AnalyticsEvents() const {
    std::vector<std::string> names;
    for (const auto& event : client->events) names.push_back(event.name);
    return names;
  }
  // Keeps only the calls whose text starts with "LogEvent", so other platform calls do not disturb
  // the counts taken from it.
  std::vector<std::string> PlatformEvents() const {
    std::vector<std::string> events;
    for (const auto& call : platform->analytics.Calls())
      if (call.starts_with("LogEvent")) events.push_back(call);
    return events;
  }

  Testing::ConfigAssetsFolder assets;
  std::shared_ptr<Sdk::Analytics::RecordingAnalyticsClient> client = std::make_shared<Sdk::Analytics::RecordingAnalyticsClient>();
  std::shared_ptr<Sdk::AppPlatform::FakeAppPlatform> platform = std::make_shared<Sdk::AppPlatform::FakeAppPlatform>();
  // Declared after the client and the platform because the slots take those pointers; destruction
  // runs in reverse, so the slots are released first.
  Sdk::ScopedInstance<Sdk::Analytics::IAnalyticsClient> clientInPlace{Sdk::Analytics::SharedClient(), client};
  Sdk::ScopedInstance<Sdk::AppPlatform::IAppPlatform> platformInPlace{Sdk::AppPlatform::SharedPlatform(), platform};
  Sdk::ScopedInstance<Sdk::Device::IDevice> deviceInPlace{Sdk::Device::SharedDevice(),
                                                          std::make_shared<Sdk::Device::RecordingDevice>()};
};

TEST_F(MetricsModuleTest, TheConfigurationChoosesTheSinksAndTheEventAnalyticsOneComesFirst) {
  struct Case {
    const char* asset;
    bool amplitude;
    bool firebase;
  };
  // A switch the asset leaves out counts as on: the first asset names neither, and both sinks get
  // the event.
  const Case cases[] = {
      {R"({"AmplitudeApiKey": "k"})", true, true},
      {R"({"AmplitudeApiKey": "k", "EnableFirebase": false})", true, false},
      {R"({"EnableAmplitude": false})", false, true},
      {R"({"EnableAmplitude": false, "EnableFirebase": false})", false, false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.asset);
    DependencyManager::Clear();
    client->events.clear();
    // The platform's calls pile up over the cases, so only the difference counts. Case one adds an
    // entry and case two none, so case three starts one higher and must add exactly one.
    const auto before = PlatformEvents().size();
    assets.Write("metricsConfig", entry.asset);
    MetricsModule::Init();
    const auto metrics = DependencyManager::Resolve<Public::IMetricsService>();
    // Holds for the last case too: with both sinks off, a service is still registered and LogEvent
    // on it reaches nobody.
    ASSERT_TRUE(std::dynamic_pointer_cast<Domain::MultiMetricsService>(metrics));
    metrics->LogEvent("exit_app");
    EXPECT_EQ(AnalyticsEvents(), entry.amplitude ? std::vector<std::string>{"exit_app"} : std::vector<std::string>{});
    EXPECT_EQ(PlatformEvents().size() - before, entry.firebase ? 1u : 0u);
  }
}

TEST_F(MetricsModuleTest, TheKeyAndChildrenModeOfTheAssetReachTheClient) {
  assets.Write("metricsConfig", R"({"AmplitudeApiKey": "k-42", "ChildrenMode": true, "EnableFirebase": false})");
  MetricsModule::Init();
  // The match is exact and ordered: logging and the privacy mode are set before Init, the user id
  // after it.
  EXPECT_THAT(client->calls, ElementsAre("SetLogging(True)", "SetChildrenPrivacy(True)", "Init(k-42)", "SetUserId(device-1)"));
}

TEST_F(MetricsModuleTest, WithoutTheAssetTheModuleStopsNamingItAndRegistersNothing) {
  try {
    MetricsModule::Init();
    FAIL() << "no error";
  } catch (const Engine::Exception& error) {
    EXPECT_THAT(error.Message(), HasSubstr("No `metricsConfig` asset found! Create a `Orvane.Base.Metrics.MetricsConfig`"));
  }
  // Resolving an unregistered type throws, which shows that Init failed before it registered a
  // service.
  EXPECT_THROW(DependencyManager::Resolve<Public::IMetricsService>(), Engine::Exception);
  EXPECT_THAT(client->calls, IsEmpty());
}

}  // namespace
}  // namespace Orvane::Base::Metrics
