/*
 * Runs the Firebase adapter, the metrics service and the remote configuration together over one
 * simulated platform whose answers come from a worker thread. The adapter turns the finished
 * dependency check into the ready signal, and the other two services wait on that signal.
 * Meanwhile the main thread logs one event a frame, so readiness may fall anywhere among the
 * reports. The outcome is read from the analytics file, the adapter's state and the captured log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/system/log.h"
#include "platform/sdk/app_platform/simulated_app_platform.h"
#include "platform/sdk/sdk_environment.h"
#include "src/services/metrics/firebase_metrics_service.h"
#include "src/services/remote_config/firebase_adapter.h"
#include "src/services/remote_config/firebase_remote_config_adapter.h"
#include "src/services/remote_config/ready_signal.h"
#include "tests/support/scratch_dir.h"
#include "tests/platform/sdk/sdk_frames.h"

namespace Orvane::Base::Firebase::Infrastructure {
namespace {

using ::testing::ElementsAre;

// The simulated suite answers from its worker thread while the main thread keeps reporting every
// frame: the analytics file holds every report once, in order, and the remote configuration runs
// its steps on the main thread to the end.
TEST(AppPlatformFlowThreadsTest, ReadinessFromTheSuitesThreadMeetsTheMainThreadsCallsSafely) {
  ScratchDir data;
  // The environment is static and points at the scratch folder, so it is configured before the
  // platform is made and reset at the end.
  Sdk::Environment::Configure(data.Path(), {});
  auto platform = std::make_shared<Sdk::AppPlatform::SimulatedAppPlatform>(Sdk::Settings(
      "app_platform.json", nlohmann::json::parse(R"({
        "dependencies": {"delaySeconds": 0.5},
        "remoteConfig": {"fetchOutcome": "success", "remoteValues": {"limit": "9"}, "fetchDelaySeconds": 0.3},
        "messaging": {"token": ""}})")));
  Engine::LogCapture log;
  Sdk::Testing::SdkFrames frames;
  ReadySignal ready;
  FirebaseAdapter adapter(platform, ready);
  Metrics::Infrastructure::FirebaseMetricsService metrics(ready.AsObservable(), platform);
  DynamicConfig::Infrastructure::FirebaseRemoteConfigAdapter config({{"limit", "3"}}, ready.AsObservable(), platform);

  constexpr int Reports = 30;
  for (int frame = 0; frame < Reports; ++frame) {
    metrics.LogEvent("frame", {{"n", frame}});
    frames.Frames(1);
  }
  // The configured delays add up to 0.5 + 0.3 = 0.8 seconds, so 1.5 leaves room for the steps that
  // continue on later frames.
  frames.Seconds(1.5);

  const auto lines = Sdk::Testing::ReadLines(data / "analytics" / "platform.jsonl");
  // Stops here on a wrong count, since the loop below indexes the lines by frame number.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(Reports));
  for (int frame = 0; frame < Reports; ++frame)
    EXPECT_EQ(lines[static_cast<std::size_t>(frame)],
              R"({"type":"event","name":"frame","parameters":[["n",")" + std::to_string(frame) + R"("]]})");
  EXPECT_EQ(config.currentState(), DynamicConfig::Infrastructure::FirebaseRemoteConfigAdapter::State::UpToDate);
  // The log still lists limit as 3 because the keys are written before activation; the fetched 9
  // is what counts afterwards.
  EXPECT_EQ(config.GetValue("limit"), "9");
  std::vector<std::string> messages;
  for (const auto& entry : log.Entries()) messages.push_back(entry.message);
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_THAT(std::vector(messages.begin(), messages.begin() + 4),
              ElementsAre("[Config] Ready", "Fetch completed successfully!", "Current Keys:", "    limit = 3 (Default)\n"));
  // The prefix ends before the last digit of the seconds, so any fetch time from 00:00:00 to
  // 00:00:09 matches.
  EXPECT_THAT(messages[4], ::testing::StartsWith("Remote data loaded and ready (last fetch time 2024-01-01 00:00:0"));
  Sdk::Environment::Reset();
}

}  // namespace
}  // namespace Orvane::Base::Firebase::Infrastructure
