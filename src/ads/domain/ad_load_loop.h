#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/ads/metrics/ads_metrics_service.h"
#include "src/ads/public/i_ads_service.h"

namespace Orvane::Base::Ads::Domain {

// Keeps one ad of a format loaded: each request is reported, then its load or its failure; after a
// failure the ad is requested again once the retry delay has passed on the frame clock, as often as
// it takes. Main thread only; it must be held by a shared pointer, since the wrapper answers later.
class AdLoadLoop final : public std::enable_shared_from_this<AdLoadLoop> {
 public:
  // What tells the formats apart: the wrapper's load call and the metric of each step.
  struct Format {
    void (Public::IAdsService::*load)(Public::IAdsService::Action onLoaded,
                                      Public::IAdsService::ErrorAction onFailedToLoad);
    void (AdsMetricsService::*requested)();
    void (AdsMetricsService::*loaded)();
    void (AdsMetricsService::*loadFailed)(const std::string& error);
  };

  // `onLoaded`, if given, runs after each load is reported.
  AdLoadLoop(const Format& format, std::shared_ptr<Public::IAdsService> adsService, AdsMetricsService metricsService,
             float secondsToRetry, std::function<void()> onLoaded);

  void Request();

 private:
  void OnLoaded();
  void OnFailedToLoad(const std::string& error);

  Format format;
  std::shared_ptr<Public::IAdsService> adsService;
  AdsMetricsService metricsService;
  float secondsToRetry;
  std::function<void()> onLoaded;
};

}  // namespace Orvane::Base::Ads::Domain
