/*
 * Follows the remote configuration through its states: waiting for Firebase, installing the
 * defaults, fetching, and up to date. The fake platform records requests and leaves each one
 * pending until a test completes it, usually from another thread. The adapter reacts to a
 * completion only in the next frame, so a test has to alternate completing and stepping. What it
 * did is read from the recorded requests, the current state and the captured log lines.
 */
#include "src/services/remote_config/firebase_remote_config_adapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/engine/system/log.h"
#include "platform/sdk/app_platform/fake_app_platform.h"
#include "src/services/remote_config/firebase_adapter.h"
#include "src/services/remote_config/ready_signal.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Base::DynamicConfig::Infrastructure {
namespace {

namespace Suite = Sdk::AppPlatform;
using Operation = Suite::FakeRemoteConfig::Operation;
using State = FirebaseRemoteConfigAdapter::State;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr auto Noon = Suite::DateTime(std::chrono::seconds(1704110400));  // 2024-01-01 12:00:00

class FirebaseRemoteConfigAdapterTest : public ::testing::Test {
 protected:
  FirebaseRemoteConfigAdapterTest() {
    // One value for each source, so that the key listing shows all three labels.
    remote().SetValues({{"greeting", {"hello", Suite::ValueSource::Remote}},
                        {"limit", {"7", Suite::ValueSource::Default}},
                        {"unset", {"", Suite::ValueSource::Static}}});
  }

  Suite::FakeRemoteConfig& remote() { return platform->remoteConfig; }

  // Readiness comes from the suite's thread, as on a device.
  void AnnounceReadyFromAnotherThread() {
    std::thread([this] { ready.Emit(); }).join();
  }

  // The suite ends a task on its own thread; the adapter continues in the next frame.
  void Complete(Operation operation, Suite::TaskStatus status) {
    // Complete returns true only when such an operation is pending, so a step taken out of order
    // fails here. The frame that follows lets the adapter issue its next request, which the next
    // call can then complete.
    std::thread([&] { EXPECT_TRUE(remote().Complete(operation, status)); }).join();
    frames.Frames(1);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) lines.push_back(entry.message);
    return lines;
  }

  Orvane::Testing::FrameStepper frames;
  Engine::LogCapture log;
  std::shared_ptr<Suite::FakeAppPlatform> platform = std::make_shared<Suite::FakeAppPlatform>();
  Firebase::Infrastructure::ReadySignal ready;
  // Declared last because it is built from the signal and the platform above, and is destroyed
  // before them.
  FirebaseRemoteConfigAdapter adapter{{{"limit", "7"}, {"mode", "a"}}, ready.AsObservable(), platform};
};

// The whole listing is a single log entry with one line per key. The unset key has two spaces
// before its source because its value is empty.
constexpr const char* KeysText = "    greeting = hello (Remote)\n    limit = 7 (Default)\n    unset =  (Static)\n";

TEST_F(FirebaseRemoteConfigAdapterTest, InstallsTheDefaultsOnReadinessThenFetchesOnTheMainThread) {
  EXPECT_EQ(adapter.currentState(), State::WaitingForFirebase);
  AnnounceReadyFromAnotherThread();
  EXPECT_EQ(adapter.currentState(), State::Initializing);
  // The request is made as soon as readiness is announced, without a frame; only the continuation
  // after it waits for the main thread.
  EXPECT_THAT(remote().Requests(), ElementsAre("SetDefaults({limit=7, mode=a})"));
  EXPECT_TRUE(remote().Complete(Operation::SetDefaults, Suite::TaskStatus::Completed));
  EXPECT_EQ(adapter.currentState(), State::Initializing);  // not before the main thread has run on
  frames.Frames(1);
  EXPECT_EQ(adapter.currentState(), State::Fetching);
  EXPECT_THAT(remote().Requests(), ElementsAre("SetDefaults({limit=7, mode=a})", "Fetch(0s)"));
  EXPECT_THAT(Lines(), ElementsAre("[Config] Ready"));
}

// One row of the table below: how the fetch task ends, what the suite then reports about it, and
// the exact log lines expected.
struct FetchOutcome {
  const char* name;
  Suite::TaskStatus task;
  Suite::ConfigInfo info;
  std::vector<std::string> lines;
};

TEST_F(FirebaseRemoteConfigAdapterTest, EachFetchOutcomeLogsItsLinesThenTheKeysAndEndsUpToDate) {
  using Suite::FetchFailureReason;
  using Suite::LastFetchStatus;
  using Suite::TaskStatus;
  // Noon plus 90 minutes gives the 13:30:00 in the throttled line.
  const Suite::DateTime later = Noon + std::chrono::minutes(90);
  // The task status picks the first line and the reported info decides whether a second one
  // follows. A failure with an unknown reason adds none, which is why that row goes straight to
  // the keys.
  const FetchOutcome outcomes[] = {
      {"throttled", TaskStatus::Faulted, {LastFetchStatus::Failure, FetchFailureReason::Throttled, Noon, later},
       {"Fetch encountered an error.", "Fetch throttled until 2024-01-01 13:30:00", "Current Keys:", KeysText}},
      {"failed", TaskStatus::Faulted, {LastFetchStatus::Failure, FetchFailureReason::Error, Noon, {}},
       {"Fetch encountered an error.", "Fetch failed for unknown reason", "Current Keys:", KeysText}},
      {"failed for another reason", TaskStatus::Faulted, {LastFetchStatus::Failure, FetchFailureReason::Unknown, Noon, {}},
       {"Fetch encountered an error.", "Current Keys:", KeysText}},
      {"canceled", TaskStatus::Canceled, {LastFetchStatus::Failure, FetchFailureReason::Unknown, Noon, {}},
       {"Fetch canceled.", "Current Keys:", KeysText}},
      {"pending", TaskStatus::Completed, {LastFetchStatus::Pending, FetchFailureReason::Unknown, Noon, {}},
       {"Fetch completed successfully!", "Latest Fetch call still pending.", "Current Keys:", KeysText}},
      {"success", TaskStatus::Completed, {LastFetchStatus::Success, FetchFailureReason::Unknown, Noon, {}},
       {"Fetch completed successfully!", "Current Keys:", KeysText}},
  };
  for (const auto& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    // Each row gets its own platform, signal and adapter, so its requests start from an empty
    // list. The fixture's own adapter stays silent because its signal is never emitted here.
    auto suite = std::make_shared<Suite::FakeAppPlatform>();
    suite->remoteConfig.SetValues({{"greeting", {"hello", Suite::ValueSource::Remote}},
                                   {"limit", {"7", Suite::ValueSource::Default}},
                                   {"unset", {"", Suite::ValueSource::Static}}});
    suite->remoteConfig.SetInfo(outcome.info);
    Firebase::Infrastructure::ReadySignal signal;
    FirebaseRemoteConfigAdapter flow({{"limit", "7"}}, signal.AsObservable(), suite);
    signal.Emit();
    suite->remoteConfig.Complete(Operation::SetDefaults, TaskStatus::Completed);
    frames.Frames(1);
    // Drops the readiness line, leaving only what the fetch outcome writes.
    log.Clear();
    std::thread([&] { suite->remoteConfig.Complete(Operation::Fetch, outcome.task); }).join();
    frames.Frames(1);
    EXPECT_THAT(Lines(), ElementsAreArray(outcome.lines));
    EXPECT_EQ(flow.currentState(), State::UpToDate);
    // Activation follows the reported fetch status, not the task status: the pending row completes
    // its task too, yet its last request remains the fetch.
    const bool activates = outcome.info.lastFetchStatus == LastFetchStatus::Success;
    EXPECT_EQ(suite->remoteConfig.Requests().back(), activates ? "Activate()" : "Fetch(0s)");
  }
}

TEST_F(FirebaseRemoteConfigAdapterTest, AnActivationIsLoggedWithTheFetchTimeAfterTheKeys) {
  remote().SetInfo({Suite::LastFetchStatus::Success, Suite::FetchFailureReason::Unknown, Noon, {}});
  AnnounceReadyFromAnotherThread();
  Complete(Operation::SetDefaults, Suite::TaskStatus::Completed);
  Complete(Operation::Fetch, Suite::TaskStatus::Completed);
  // The state is already up to date while the activation is still pending; finishing it only adds
  // the last log line.
  EXPECT_EQ(adapter.currentState(), State::UpToDate);
  Complete(Operation::Activate, Suite::TaskStatus::Completed);
  EXPECT_THAT(Lines(), ElementsAre("[Config] Ready", "Fetch completed successfully!", "Current Keys:", KeysText,
                                   "Remote data loaded and ready (last fetch time 2024-01-01 12:00:00)."));
  EXPECT_FALSE(remote().Complete(Operation::Fetch, Suite::TaskStatus::Completed));  // nothing fetches again
}

TEST_F(FirebaseRemoteConfigAdapterTest, WhenTheDependencyCheckFailsItKeepsWaiting) {
  // The real adapter is connected to the same signal, so this covers the path from a failed check
  // to the missing announcement.
  Firebase::Infrastructure::FirebaseAdapter suite(platform, ready);
  std::thread([this] { platform->CompleteDependencyCheck(Suite::DependencyStatus::UnavailableMissing); }).join();
  // Several frames, to show that no later step starts by itself.
  frames.Frames(3);
  EXPECT_EQ(adapter.currentState(), State::WaitingForFirebase);
  EXPECT_TRUE(remote().Requests().empty());
}

TEST_F(FirebaseRemoteConfigAdapterTest, ValuesAreAskedOfTheSuiteInEveryState) {
  // The adapter is still waiting for Firebase here, so the value comes straight from the suite; a
  // key unknown to it gives empty text.
  EXPECT_EQ(adapter.GetValue("greeting"), "hello");
  EXPECT_EQ(adapter.GetValue("absent"), "");
}

TEST(FirebaseRemoteConfigAdapterEmptyTest, EmptyDefaultsAreInstalledAsAnEmptySetAndTheKeysLogAsOneEmptyEntry) {
  Orvane::Testing::FrameStepper frames;
  Engine::LogCapture log;
  auto suite = std::make_shared<Suite::FakeAppPlatform>();
  Firebase::Infrastructure::ReadySignal ready;
  // Emitted before the adapter exists: subscribing then replays the readiness, and the defaults
  // are requested within the constructor.
  ready.Emit();
  FirebaseRemoteConfigAdapter adapter({}, ready.AsObservable(), suite);
  EXPECT_THAT(suite->remoteConfig.Requests(), ElementsAre("SetDefaults({})"));
  suite->remoteConfig.Complete(Operation::SetDefaults, Suite::TaskStatus::Completed);
  frames.Frames(1);
  // The fetch fails, yet the flow still lists the keys and ends up to date.
  suite->remoteConfig.Complete(Operation::Fetch, Suite::TaskStatus::Faulted);
  frames.Frames(1);
  const auto entries = log.Entries();
  ASSERT_FALSE(entries.empty());
  // The suite holds no values, so the key listing is empty text but is still logged as an entry of
  // its own.
  EXPECT_EQ(entries.back(), (Engine::LogEntry{Engine::LogLevel::Info, ""}));
  EXPECT_EQ(adapter.currentState(), State::UpToDate);
}

}  // namespace
}  // namespace Orvane::Base::DynamicConfig::Infrastructure
