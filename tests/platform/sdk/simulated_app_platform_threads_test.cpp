/*
 * Checks the parts of a simulated app platform: dependency check, remote configuration, analytics
 * and messaging. Delays and outcomes come from JSON settings, and stepping frames of 0.1 s moves
 * the clock on to the moment an answer is due. Dependency and token callbacks are seen to run off
 * the main thread, so results pass through a locked Answer, and work meant for the main thread is
 * posted back through the dispatcher.
 */
#include "platform/sdk/app_platform/simulated_app_platform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/core/time.h"
#include "platform/engine/system/log.h"
#include "platform/reactive/main_thread_dispatcher.h"
#include "platform/sdk/sdk_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/platform/sdk/sdk_frames.h"

namespace Sdk::AppPlatform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Settings SettingsOf(const char* json) { return Settings("app_platform.json", nlohmann::json::parse(json)); }

// What a callback of the suite saw, kept safe for the worker thread that writes it.
template <typename T>
class Answer {
 public:
  // Stores the value and the calling thread under one lock, so a reader on the main thread never
  // meets a half-written value.
  void Set(T value) {
    const std::lock_guard lock(mutex_);
    value_ = value;
    thread_ = std::this_thread::get_id();
  }
  // Returns a copy, empty until Set has run, which lets a test ask whether the callback has
  // happened yet.
  std::optional<T> Get() const {
    const std::lock_guard lock(mutex_);
    return value_;
  }
  std::thread::id Thread() const {
    const std::lock_guard lock(mutex_);
    return thread_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<T> value_;
  std::thread::id thread_;
};

// The environment is configured before a test body creates its platform. Platforms are locals of
// the test bodies, so they are gone before the destructor resets it.
class SimulatedAppPlatformTest : public ::testing::Test {
 protected:
  SimulatedAppPlatformTest() { Environment::Configure(data.Path(), {}); }
  ~SimulatedAppPlatformTest() override { Environment::Reset(); }

  ScratchDir data;
  Engine::LogCapture log;
  Testing::SdkFrames frames;
};

TEST_F(SimulatedAppPlatformTest, TheDependencyCheckAnswersFromTheWorkerAfterItsDelay) {
  SimulatedAppPlatform platform(SettingsOf(R"({"dependencies": {"result": "UnavailableMissing", "delaySeconds": 0.5}})"));
  Answer<DependencyStatus> answer;
  platform.CheckAndFixDependenciesAsync([&answer](DependencyStatus status) { answer.Set(status); });
  // Five steps are still too early for the 0.5 s delay. Three more leave a margin, so the test
  // does not depend on the exact frame of the answer.
  frames.Frames(5);
  EXPECT_FALSE(answer.Get());
  frames.Frames(3);
  EXPECT_EQ(answer.Get(), DependencyStatus::UnavailableMissing);
  EXPECT_NE(answer.Thread(), std::this_thread::get_id());
}

TEST_F(SimulatedAppPlatformTest, AnswersDueTogetherRunInRequestOrderAndPostBackInOneFrame) {
  WorkerAnswers answers;
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::int64_t> postedInFrame;
  // The same delay makes all three answers due together, so their order must come from the
  // requests. The index is captured by value because the loop variable is gone when the callbacks
  // run.
  for (int index = 0; index < 3; ++index)
    answers.Deliver(0.2, [&, index](double) {
      {
        const std::lock_guard lock(mutex);
        order.push_back(index);
      }
      // Runs on the main thread, so unlike order this vector is filled without the lock.
      Rx::MainThreadDispatcher::Post([&] { postedInFrame.push_back(Engine::Time::frameCount()); });
    });
  frames.Frames(6);
  EXPECT_THAT(order, ElementsAre(0, 1, 2));
  ASSERT_EQ(postedInFrame.size(), 3u);
  // Frame numbers do not go down, so equal first and last entries mean the middle one matches too.
  EXPECT_EQ(postedInFrame[0], postedInFrame[2]);
}

// Sets the result of the task apart from the state of the fetch: "pending" ends with a completed
// task although no values were fetched.
struct FetchCase {
  const char* outcome;
  TaskStatus task;
  LastFetchStatus status;
  FetchFailureReason reason;
};

TEST_F(SimulatedAppPlatformTest, AFetchEndsAsTheSettingsSayAndOnlyASuccessfulOneCanBeActivated) {
  const FetchCase cases[] = {
      {"success", TaskStatus::Completed, LastFetchStatus::Success, FetchFailureReason::Unknown},
      {"pending", TaskStatus::Completed, LastFetchStatus::Pending, FetchFailureReason::Unknown},
      {"throttled", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
      {"failed", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
      {"canceled", TaskStatus::Canceled, LastFetchStatus::Failure, FetchFailureReason::Unknown},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.outcome);
    // Each outcome gets a new platform, so values activated in one round do not show in the next.
    // The joined string is a temporary that lives to the end of this statement, long enough for
    // SettingsOf to parse it.
    SimulatedAppPlatform platform(SettingsOf(
        (R"({"remoteConfig": {"fetchOutcome": ")" + std::string(entry.outcome) +
         R"(", "remoteValues": {"b": "20", "c": "30"}, "throttleSeconds": 90, "fetchDelaySeconds": 0.2}})")
            .c_str()));
    IRemoteConfig& config = platform.RemoteConfig();
    Answer<TaskStatus> defaults, fetch, activate;
    config.SetDefaultsAsync({{"a", "1"}, {"b", "2"}}, [&](TaskStatus status) { defaults.Set(status); });
    frames.Frames(5);
    ASSERT_EQ(defaults.Get(), TaskStatus::Completed);
    EXPECT_EQ(config.GetValue("b"), (ConfigValue{"2", ValueSource::Default}));

    // Turns the engine's running time into a date by adding it to a fixed start. The cast drops
    // fractions, so 3.7 s counts as 3.
    const auto clockAt = [] {
      return DateTime(std::chrono::seconds(1704067200 + static_cast<long long>(Engine::Time::realtimeSinceStartup())));
    };
    // Together with answeredBy this brackets the moment of the answer, whose exact time the test
    // cannot know. The throttle end must lie between the two, each moved on by 90 seconds.
    const DateTime askedAt = clockAt();
    config.FetchAsync(std::chrono::seconds(0), [&](TaskStatus status) { fetch.Set(status); });
    frames.Frames(5);
    const DateTime answeredBy = clockAt();
    EXPECT_EQ(fetch.Get(), entry.task);
    const ConfigInfo info = config.Info();
    EXPECT_EQ(info.lastFetchStatus, entry.status);
    // The reason is compared for failures alone; the Unknown in the success and pending rows is a
    // filler.
    if (entry.status == LastFetchStatus::Failure) {
      EXPECT_EQ(info.lastFetchFailureReason, entry.reason);
    }
    if (entry.reason == FetchFailureReason::Throttled) {
      EXPECT_GE(info.throttledEndTime, askedAt + std::chrono::seconds(90));
      EXPECT_LE(info.throttledEndTime, answeredBy + std::chrono::seconds(90));
    }

    // Activation completes even when there is nothing to activate, so its effect has to be read
    // from the values. After a success b changes from 2 to 20 and c appears; otherwise the
    // defaults a and b remain.
    config.ActivateAsync([&](TaskStatus status) { activate.Set(status); });
    frames.Frames(5);
    EXPECT_EQ(activate.Get(), TaskStatus::Completed);
    const bool fetched = entry.status == LastFetchStatus::Success;
    EXPECT_EQ(config.Keys(), fetched ? (std::vector<std::string>{"a", "b", "c"}) : (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config.GetValue("b"), fetched ? (ConfigValue{"20", ValueSource::Remote}) : (ConfigValue{"2", ValueSource::Default}));
    EXPECT_EQ(config.GetValue("a"), (ConfigValue{"1", ValueSource::Default}));
    // A key with neither a default nor a remote value answers with empty text and the source
    // Static.
    EXPECT_EQ(config.GetValue("zzz"), (ConfigValue{"", ValueSource::Static}));
    if (fetched) {
      EXPECT_GE(info.fetchTime, askedAt);
      EXPECT_LE(info.fetchTime, answeredBy);
    }
  }
}

TEST(RemoteConfigTimesTest, AreWrittenAsUtcDateAndTime) {
  // The 59 days are the 31 of January and 28 of February, which lead from 1 January to 29 February
  // 2024, and 3723 seconds are 1 hour, 2 minutes and 3 seconds.
  EXPECT_EQ(FormatDateTime(DateTime(std::chrono::seconds(1704067200 + 86400 * 59 + 3723))), "2024-02-29 01:02:03");
}

TEST_F(SimulatedAppPlatformTest, AnalyticsRecordsNothingUntilCollectionIsSwitchedOn) {
  SimulatedAppPlatform platform(SettingsOf("{}"));
  IPlatformAnalytics& analytics = platform.Analytics();
  analytics.LogEvent("early");
  analytics.SetUserProperty("plan", "free");
  // Two calls were dropped above, yet a single warning is expected.
  EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
  analytics.SetAnalyticsCollectionEnabled(true);
  // Parameters are written as an array of name and value pairs, which keeps their order, and the
  // number-like "7" stays text.
  analytics.LogEvent(EventNames::SelectContent, {{ParameterNames::ContentType, "ratePopup"}, {ParameterNames::ItemId, "7"}});
  analytics.LogEvent("pause");
  analytics.SetUserProperty("plan", "free");
  EXPECT_THAT(Testing::ReadLines(data / "analytics" / "platform.jsonl"),
              ElementsAre(R"({"type":"event","name":"select_content","parameters":[["content_type","ratePopup"],["item_id","7"]]})",
                          R"({"type":"event","name":"pause","parameters":[]})",
                          R"({"type":"user_property","name":"plan","value":"free"})"));
}

TEST_F(SimulatedAppPlatformTest, MessagingIssuesTheTokenOnceAndTheMessagesAfterTheirDelays) {
  SimulatedAppPlatform platform(SettingsOf(
      R"({"messaging": {"token": "t-1", "tokenDelaySeconds": 0.2,
                        "messages": [{"from": "/topics/news", "delaySeconds": 0.5}]}})"));
  Answer<std::string> token, second, from;
  // Atomic because the token handler runs on the worker thread while the test reads the count on
  // the main thread.
  std::atomic<int> tokens = 0;
  platform.Messaging().AddTokenReceivedHandler([&](const std::string& value) {
    ++tokens;
    token.Set(value);
  });
  platform.Messaging().AddTokenReceivedHandler([&](const std::string& value) { second.Set(value); });
  platform.Messaging().AddMessageReceivedHandler([&](const Message& message) { from.Set(message.from); });
  // Five frames pass the token's 0.2 s but not yet the message's 0.5 s. Five more bring the
  // message, and the count must still be 1, although both token handlers were called.
  frames.Frames(5);
  EXPECT_EQ(token.Get(), "t-1");
  EXPECT_EQ(second.Get(), "t-1");
  EXPECT_FALSE(from.Get());
  frames.Frames(5);
  EXPECT_EQ(from.Get(), "/topics/news");
  EXPECT_EQ(tokens, 1);
  EXPECT_NE(token.Thread(), std::this_thread::get_id());
}

TEST_F(SimulatedAppPlatformTest, SettingsItDoesNotKnowStopTheSuiteFromStarting) {
  // Each text is wrong in its own way: an unknown status, an unknown outcome, an unknown key
  // inside a section and a section name in the wrong case. The constructor itself must throw,
  // before any request is made.
  for (const char* json : {R"({"dependencies": {"result": "Broken"}})", R"({"remoteConfig": {"fetchOutcome": "maybe"}})",
                           R"({"messaging": {"tokenDelay": 1}})", R"({"remoteconfig": {}})"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(SimulatedAppPlatform{SettingsOf(json)}, SettingsException);
  }
}

}  // namespace
}  // namespace Sdk::AppPlatform
