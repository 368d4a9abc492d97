#pragma once

#include <memory>
#include <string>

#include "src/services/metrics/i_metrics_service.h"

namespace Orvane::Base::Ads::Domain {

// One analytics event per step of the ad policy; every name starts with "mon_". A step with an
// argument sends it as the event's only parameter.
class AdsMetricsService {
 public:
  explicit AdsMetricsService(std::shared_ptr<Metrics::Public::IMetricsService> metricsService);

  void BannerRequested();
  void BannerLoaded();
  void BannerLoadFailed(const std::string& error);
  void InterstitialRequested();
  void InterstitialLoaded();
  void InterstitialLoadFailed(const std::string& error);
  void InterstitialSkipped();
  void InterstitialShowed(const std::string& placement = "");
  void InterstitialShowFailed();
  void RewardedVideoRequested();
  void RewardedVideoLoaded();
  void RewardedVideoLoadFailed(const std::string& error);
  void RewardedVideoShowed(const std::string& placement = "");
  void RewardedVideoShowFailed();
  void RewardedVideoReward();
  void AppOpenAdRequested();
  void AppOpenAdLoaded();
  void AppOpenAdLoadFailed(const std::string& error);
  void AppOpenAdShowed();
  void AppOpenAdShowFailed();
  void AppOpenAdSkipped();

 private:
  void Send(const char* eventName);
  void Send(const char* eventName, const char* key, const std::string& value);

  std::shared_ptr<Metrics::Public::IMetricsService> metricsService;
};

}  // namespace Orvane::Base::Ads::Domain
