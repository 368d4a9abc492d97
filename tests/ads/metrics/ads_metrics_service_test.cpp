/*
 * Checks the event that each AdsMetricsService method sends, from a table of steps. A row pairs a
 * call on the service with the one recorded call it must produce, and a single loop runs the rows
 * against a recording sink. A new event needs a new row, not a new test.
 */
#include "src/ads/metrics/ads_metrics_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/services/metrics/recording_metrics_service.h"

namespace Orvane::Base::Ads::Domain {
namespace {

using Metrics::Testing::MetricCall;
using Metrics::Testing::RecordingMetricsService;

// An event without properties is expected as nullopt, which does not compare equal to an empty
// property set.
MetricCall Bare(const char* name) { return {"LogEvent", {name}, std::nullopt}; }
// The expected call for an event with exactly one property, so an extra or missing property fails
// the comparison.
MetricCall With(const char* name, const char* key, const char* value) {
  return {"LogEvent", {name}, Metrics::Public::MetricProperties{{key, value}}};
}

// The service comes in as an argument because the table is built before any service exists; the
// loop makes one for each row.
struct Step {
  // Serves just as the trace label, so two rows for the same method can be told apart, as with the
  // showings without a placement.
  const char* operation;
  std::function<void(AdsMetricsService&)> call;
  MetricCall expected;
};

TEST(AdsMetricsServiceTest, EachStepSendsOneEventWithItsFixedName) {
  // The showings without a placement still expect the property, with an empty value: leaving out
  // the argument must not turn the event into a bare one.
  const Step steps[] = {
      {"BannerRequested", [](AdsMetricsService& s) { s.BannerRequested(); }, Bare("mon_banner_requested")},
      {"BannerLoaded", [](AdsMetricsService& s) { s.BannerLoaded(); }, Bare("mon_banner_loaded")},
      {"BannerLoadFailed", [](AdsMetricsService& s) { s.BannerLoadFailed("No fill"); },
       With("mon_banner_load_failed", "error", "No fill")},
      {"InterstitialRequested", [](AdsMetricsService& s) { s.InterstitialRequested(); },
       Bare("mon_interstitial_requested")},
      {"InterstitialLoaded", [](AdsMetricsService& s) { s.InterstitialLoaded(); }, Bare("mon_interstitial_loaded")},
      {"InterstitialLoadFailed", [](AdsMetricsService& s) { s.InterstitialLoadFailed("Timeout"); },
       With("mon_interstitial_load_failed", "error", "Timeout")},
      {"InterstitialSkipped", [](AdsMetricsService& s) { s.InterstitialSkipped(); }, Bare("mon_interstitial_skipped")},
      {"InterstitialShowed", [](AdsMetricsService& s) { s.InterstitialShowed("share"); },
       With("mon_interstitial_showed", "placement", "share")},
      {"InterstitialShowed without placement", [](AdsMetricsService& s) { s.InterstitialShowed(); },
       With("mon_interstitial_showed", "placement", "")},
      {"InterstitialShowFailed", [](AdsMetricsService& s) { s.InterstitialShowFailed(); },
       Bare("mon_interstitial_show_failed")},
      {"RewardedVideoRequested", [](AdsMetricsService& s) { s.RewardedVideoRequested(); },
       Bare("mon_rewardedvideo_requested")},
      {"RewardedVideoLoaded", [](AdsMetricsService& s) { s.RewardedVideoLoaded(); }, Bare("mon_rewardedvideo_loaded")},
      {"RewardedVideoLoadFailed", [](AdsMetricsService& s) { s.RewardedVideoLoadFailed("Network"); },
       With("mon_rewardedvideo_load_failed", "error", "Network")},
      {"RewardedVideoShowed", [](AdsMetricsService& s) { s.RewardedVideoShowed("new_page"); },
       With("mon_rewardedvideo_showed", "placement", "new_page")},
      {"RewardedVideoShowed without placement", [](AdsMetricsService& s) { s.RewardedVideoShowed(); },
       With("mon_rewardedvideo_showed", "placement", "")},
      {"RewardedVideoShowFailed", [](AdsMetricsService& s) { s.RewardedVideoShowFailed(); },
       Bare("mon_rewardedvideo_show_failed")},
      {"RewardedVideoReward", [](AdsMetricsService& s) { s.RewardedVideoReward(); }, Bare("mon_rewardedvideo_reward")},
      {"AppOpenAdRequested", [](AdsMetricsService& s) { s.AppOpenAdRequested(); }, Bare("mon_appopenad_requested")},
      {"AppOpenAdLoaded", [](AdsMetricsService& s) { s.AppOpenAdLoaded(); }, Bare("mon_appopenad_loaded")},
      {"AppOpenAdLoadFailed", [](AdsMetricsService& s) { s.AppOpenAdLoadFailed("Invalid request"); },
       With("mon_appopenad_load_failed", "error", "Invalid request")},
      {"AppOpenAdShowed", [](AdsMetricsService& s) { s.AppOpenAdShowed(); }, Bare("mon_appopenad_showed")},
      {"AppOpenAdShowFailed", [](AdsMetricsService& s) { s.AppOpenAdShowFailed(); }, Bare("mon_appopenad_show_failed")},
      {"AppOpenAdSkipped", [](AdsMetricsService& s) { s.AppOpenAdSkipped(); }, Bare("mon_appopenad_skipped")},
  };
  for (const auto& step : steps) {
    // The rows share the assertion below, so without this trace a failure would not say which row
    // it belongs to.
    SCOPED_TRACE(step.operation);
    // A new sink for each row keeps earlier events out of its list; the test keeps its own pointer
    // to read the calls after the service has used them.
    auto sink = std::make_shared<RecordingMetricsService>();
    AdsMetricsService metrics(sink);
    step.call(metrics);
    // ElementsAre fixes the number of calls as well as their content: a method that sends nothing,
    // or sends its event twice, fails here.
    EXPECT_THAT(sink->calls, ::testing::ElementsAre(step.expected));
  }
}

}  // namespace
}  // namespace Orvane::Base::Ads::Domain
