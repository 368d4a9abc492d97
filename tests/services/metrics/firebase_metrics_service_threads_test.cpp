#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/app_platform/fake_app_platform.h"
#include "src/services/metrics/firebase_metrics_service.h"
#include "src/services/remote_config/ready_signal.h"

namespace Orvane::Base::Metrics::Infrastructure {
namespace {

using Firebase::Infrastructure::ReadySignal;

// The main thread keeps calling while the suite's thread announces readiness somewhere in the
// middle: the suite must receive every call exactly once, in call order, whichever side of the
// announcement it fell on.
TEST(FirebaseMetricsServiceThreadsTest, NoCallIsLostOrDoubledAndTheOrderHoldsWhileReadinessArrives) {
  constexpr int Calls = 4000;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    auto platform = std::make_shared<Sdk::AppPlatform::FakeAppPlatform>();
    ReadySignal ready;
    FirebaseMetricsService service(ready.AsObservable(), platform);
    std::atomic<int> made = 0;
    // Readiness lands after a different number of calls each round.
    const int announceAfter = (round * 211) % Calls;
    std::thread suite([&] {
      while (made.load() < announceAfter) std::this_thread::yield();
      ready.Emit();
    });
    for (int call = 0; call < Calls; ++call) {
      if (call % 3 == 0) {
        service.LogEvent("e", {{"i", call}});
      } else if (call % 3 == 1) {
        service.SetCurrentScreen(std::to_string(call));
      } else {
        service.Select(std::to_string(call), "t");
      }
      ++made;
    }
    suite.join();

    const std::vector<std::string> sent = platform->analytics.Calls();
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(Calls));
    for (int call = 0; call < Calls; ++call) {
      const std::string number = std::to_string(call);
      const std::string expected =
          call % 3 == 0   ? "LogEvent(e, [i=" + number + "])"
          : call % 3 == 1 ? "LogEvent(screen_view, [screen_name=" + number + "])"
                          : "LogEvent(select_content, [content_type=t, item_id=" + number + "])";
      ASSERT_EQ(sent[static_cast<std::size_t>(call)], expected) << "at call " << call;
    }
  }
}

// A subscriber that comes while the value is being announced still gets it exactly once.
TEST(ReadySignalThreadsTest, EverySubscriberGetsTheValueOnceWhicheverThreadIsFirst) {
  for (int round = 0; round < 50; ++round) {
    ReadySignal ready;
    std::atomic<int> received = 0;
    std::vector<std::shared_ptr<Rx::IDisposable>> subscriptions;
    std::thread announcer([&] { ready.Emit(); });
    for (int subscriber = 0; subscriber < 200; ++subscriber)
      subscriptions.push_back(ready.AsObservable().Subscribe([&](const Rx::Unit&) { ++received; }));
    announcer.join();
    ASSERT_EQ(received.load(), 200) << "round " << round;
  }
}

}  // namespace
}  // namespace Orvane::Base::Metrics::Infrastructure
