/*
 * Checks how the adapter acts on the end of the suite's dependency check, which arrives on a
 * foreign thread. On success it enables analytics, attaches the messaging handlers and emits the
 * ready signal at once; on failure it only logs an error. Log lines for messaging wait for the
 * next frame of the scheduler, unlike the announcement.
 */
#include "src/services/remote_config/firebase_adapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reactive/frame_scheduler.h"

#include <memory>
#include <thread>

#include "platform/engine/system/log.h"
#include "platform/sdk/app_platform/fake_app_platform.h"

namespace Orvane::Base::Firebase::Infrastructure {
namespace {

using Engine::LogLevel;
using Sdk::AppPlatform::DependencyStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FirebaseAdapterTest : public ::testing::Test {
 protected:
  FirebaseAdapterTest() {
    // Subscribed before any adapter exists, so an early or repeated announcement would show in the
    // counter.
    ready.AsObservable().Subscribe([this](const Rx::Unit&) { ++announced; });
  }

  // The suite ends its check on a thread of its own.
  void CompleteCheckOnAnotherThread(DependencyStatus status) {
    // Joining makes the callback's effects, including the plain counter, visible to the test
    // thread before it checks them.
    std::thread([&] { platform->CompleteDependencyCheck(status); }).join();
  }

  Engine::LogCapture log;
  std::shared_ptr<Sdk::AppPlatform::FakeAppPlatform> platform = std::make_shared<Sdk::AppPlatform::FakeAppPlatform>();
  ReadySignal ready;
  int announced = 0;
};

TEST_F(FirebaseAdapterTest, WithItsDependenciesAvailableTheSuiteIsSetUpAndAnnouncedReadyOnce) {
  { FirebaseAdapter adapter(platform, ready); }  // the adapter itself need not be kept
  EXPECT_EQ(announced, 0);
  CompleteCheckOnAnotherThread(DependencyStatus::Available);
  EXPECT_EQ(announced, 1);
  EXPECT_THAT(platform->analytics.Calls(), ElementsAre("SetAnalyticsCollectionEnabled(True)"));
  // One handler is for registration tokens and one for messages.
  EXPECT_EQ(platform->messaging.HandlerCount(), 2u);

  int late = 0;
  // The signal repeats its announcement to a late subscriber, so services made after the check do
  // not wait forever.
  ready.AsObservable().Subscribe([&](const Rx::Unit&) { ++late; });
  EXPECT_EQ(late, 1);
}

TEST_F(FirebaseAdapterTest, MessagingIsLoggedWithoutTheTokenItself) {
  FirebaseAdapter adapter(platform, ready);
  CompleteCheckOnAnotherThread(DependencyStatus::Available);
  platform->messaging.RaiseToken("secret-token-123");
  platform->messaging.RaiseMessage({"/topics/news", "hello"});
  // Written from the main thread, in the frame after the answers arrive.
  EXPECT_THAT(log.Messages(LogLevel::Info), IsEmpty());
  // The lines appear only once this frame runs, and the token text must not be part of them.
  Rx::FrameScheduler::Instance().RunFrame(1.0);
  EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre("[Firebase] Received Registration Token",
                                                        "[Firebase] Received a new message from: /topics/news"));
}

TEST_F(FirebaseAdapterTest, AFailedCheckIsOneErrorLineAndNoAnnouncement) {
  FirebaseAdapter adapter(platform, ready);
  CompleteCheckOnAnotherThread(DependencyStatus::UnavailableUpdateRequired);
  EXPECT_EQ(announced, 0);
  // Comparing all entries rather than one level proves that nothing else was logged. No frame is
  // run, so the error is written directly.
  EXPECT_THAT(log.Entries(), ElementsAre(Engine::LogEntry{
                                 LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableUpdateRequired"}));
  EXPECT_THAT(platform->analytics.Calls(), IsEmpty());
  EXPECT_EQ(platform->messaging.HandlerCount(), 0u);
}

}  // namespace
}  // namespace Orvane::Base::Firebase::Infrastructure
