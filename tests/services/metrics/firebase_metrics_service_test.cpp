/*
 * Checks that metrics calls are held until a ready signal fires, and what they become on a fake
 * platform. The service takes the signal and the platform in its constructor. The tests emit the
 * signal after some calls, before construction or not at all, and then read what the platform
 * received through Sent().
 */
#include "src/services/metrics/firebase_metrics_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdk/app_platform/fake_app_platform.h"
#include "src/services/remote_config/ready_signal.h"

namespace Orvane::Base::Metrics::Infrastructure {
namespace {

using Firebase::Infrastructure::ReadySignal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FirebaseMetricsServiceTest : public ::testing::Test {
 protected:
  std::vector<std::string> Sent() const { return platform->analytics.Calls(); }

  std::shared_ptr<Sdk::AppPlatform::FakeAppPlatform> platform = std::make_shared<Sdk::AppPlatform::FakeAppPlatform>();
  ReadySignal ready;
};

TEST_F(FirebaseMetricsServiceTest, CallsBeforeReadinessAreSentOnReadinessInCallOrderEachOnce) {
  FirebaseMetricsService service(ready.AsObservable(), platform);
  Public::IMetricsService& metrics = service;
  metrics.Pause();
  metrics.SetCurrentScreen("landing");
  metrics.Resume();
  metrics.Select("rate", "ratePopup");
  EXPECT_THAT(Sent(), IsEmpty());
  // The four held calls go out here, in call order. The second Emit below sends none of them
  // again.
  ready.Emit();
  metrics.LogEvent("after");
  ready.Emit();
  // Names change on the way: Resume becomes app_open, SetCurrentScreen becomes screen_view and
  // Select becomes select_content.
  EXPECT_THAT(Sent(), ElementsAre("LogEvent(pause)", "LogEvent(screen_view, [screen_name=landing])", "LogEvent(app_open)",
                                  "LogEvent(select_content, [content_type=ratePopup, item_id=rate])", "LogEvent(after)"));
}

TEST_F(FirebaseMetricsServiceTest, ParametersGoAsTextInTheirOrder) {
  // The signal fires before the service subscribes, so the results below need a ReadySignal that
  // also informs late subscribers.
  ready.Emit();
  FirebaseMetricsService service(ready.AsObservable(), platform);
  Public::IMetricsService& metrics = service;
  metrics.LogEvent("mixed", {{"count", 12}, {"state", true}, {"ratio", 0.25}, {"brush", "Pen"}, {"negative", -3}});
  // An empty parameter list is still passed on as a list, recorded as [], unlike a LogEvent call
  // with a name alone.
  metrics.LogEvent("empty", {});
  metrics.Select("tile");
  metrics.SetUserProperties("plan", "free");
  EXPECT_THAT(Sent(), ElementsAre("LogEvent(mixed, [count=12, state=True, ratio=0.25, brush=Pen, negative=-3])",
                                  "LogEvent(empty, [])", "LogEvent(select_content, [content_type=generic, item_id=tile])",
                                  "SetUserProperty(plan, free)"));
}

TEST_F(FirebaseMetricsServiceTest, WithoutReadinessNothingIsEverSent) {
  FirebaseMetricsService service(ready.AsObservable(), platform);
  for (int call = 0; call < 100; ++call) service.LogEvent("queued");
  EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
}  // namespace Orvane::Base::Metrics::Infrastructure
