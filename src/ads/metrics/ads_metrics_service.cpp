/*
 * Turns each step of the ad policy into one LogEvent call on the metrics service. The named
 * methods hold nothing but an event name and, for load failures and placements, a parameter key;
 * the two Send overloads do the forwarding, so a change to how events are sent belongs there.
 * Nothing is stored or filtered here: calling a method twice logs twice, in the order of the
 * calls.
 */
#include "src/ads/metrics/ads_metrics_service.h"

#include <utility>

namespace Orvane::Base::Ads::Domain {

// The service must not be null, since both Send overloads dereference it unchecked.
AdsMetricsService::AdsMetricsService(std::shared_ptr<Metrics::Public::IMetricsService> metricsService)
    : metricsService(std::move(metricsService)) {}

void AdsMetricsService::Send(const char* eventName) { metricsService->LogEvent(eventName); }

// Wraps the pair as a one-entry parameter list: BannerLoadFailed("timeout") logs
// mon_banner_load_failed with error = "timeout".
void AdsMetricsService::Send(const char* eventName, const char* key, const std::string& value) {
  metricsService->LogEvent(eventName, {{key, value}});
}

void AdsMetricsService::BannerRequested() { Send("mon_banner_requested"); }
void AdsMetricsService::BannerLoaded() { Send("mon_banner_loaded"); }
void AdsMetricsService::BannerLoadFailed(const std::string& error) { Send("mon_banner_load_failed", "error", error); }

void AdsMetricsService::InterstitialRequested() { Send("mon_interstitial_requested"); }
void AdsMetricsService::InterstitialLoaded() { Send("mon_interstitial_loaded"); }
void AdsMetricsService::InterstitialLoadFailed(const std::string& error) {
  Send("mon_interstitial_load_failed", "error", error);
}
void AdsMetricsService::InterstitialSkipped() { Send("mon_interstitial_skipped"); }
// A caller that omits the placement gets the header's default, an empty string, and the parameter
// is still sent with it.
void AdsMetricsService::InterstitialShowed(const std::string& placement) {
  Send("mon_interstitial_showed", "placement", placement);
}
void AdsMetricsService::InterstitialShowFailed() { Send("mon_interstitial_show_failed"); }

void AdsMetricsService::RewardedVideoRequested() { Send("mon_rewardedvideo_requested"); }
void AdsMetricsService::RewardedVideoLoaded() { Send("mon_rewardedvideo_loaded"); }
void AdsMetricsService::RewardedVideoLoadFailed(const std::string& error) {
  Send("mon_rewardedvideo_load_failed", "error", error);
}
void AdsMetricsService::RewardedVideoShowed(const std::string& placement) {
  Send("mon_rewardedvideo_showed", "placement", placement);
}
void AdsMetricsService::RewardedVideoShowFailed() { Send("mon_rewardedvideo_show_failed"); }
void AdsMetricsService::RewardedVideoReward() { Send("mon_rewardedvideo_reward"); }

void AdsMetricsService::AppOpenAdRequested() { Send("mon_appopenad_requested"); }
void AdsMetricsService::AppOpenAdLoaded() { Send("mon_appopenad_loaded"); }
void AdsMetricsService::AppOpenAdLoadFailed(const std::string& error) {
  Send("mon_appopenad_load_failed", "error", error);
}
void AdsMetricsService::AppOpenAdShowed() { Send("mon_appopenad_showed"); }
void AdsMetricsService::AppOpenAdShowFailed() { Send("mon_appopenad_show_failed"); }
void AdsMetricsService::AppOpenAdSkipped() { Send("mon_appopenad_skipped"); }

}  // namespace Orvane::Base::Ads::Domain
