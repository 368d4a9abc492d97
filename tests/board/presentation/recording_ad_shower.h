#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reactive/factories.h"
#include "src/ads/public/i_ad_shower.h"

namespace Tabula::Slate::Testing {

// The ad facade as a test sees it: every interstitial request with its close action, answered with
// showInterstitial. The banner calls are counted, nothing else happens.
class RecordingAdShower final : public Orvane::Base::Ads::Public::IAdShower {
 public:
  struct Request {
    std::string placement;
    std::function<void()> onClose;
  };

  Rx::Observable<Rx::Unit> OnAppOpenAdClosed() override { return Rx::Never<Rx::Unit>(); }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }
  bool WouldShowInterstitial(bool) override { return showInterstitial; }
  bool TryToShowInterstitial(std::function<void()> onClose, std::string placement) override {
    interstitials.push_back({std::move(placement), std::move(onClose)});
    return showInterstitial;
  }
  void TryToShowRewardedVideo(std::function<void()>, std::string) override {}
  void TryToShowAppOpenAd(float) override {}
  void StopTryingToShowAppOpenAd() override {}

  std::vector<std::string> Placements() const {
    std::vector<std::string> placements;
    for (const auto& request : interstitials) placements.push_back(request.placement);
    return placements;
  }

  bool showInterstitial = false;
  std::vector<Request> interstitials;
  int bannerShows = 0;
  int bannerHides = 0;
};

}  // namespace Tabula::Slate::Testing
