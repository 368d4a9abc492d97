/*
 * Implements the ads interface with empty bodies and false answers. Requests drop both callbacks,
 * so a caller that waits for a load or a failure before its next step waits for good; the same
 * holds for the callbacks given to a show.
 */
#pragma once

#include "src/ads/public/i_ads_service.h"

namespace Orvane::Base::Ads::Infrastructure {

// Ads that never come: nothing is loaded, no callback runs, no diagnostic text is published.
class DummyAdsService final : public Public::IAdsService {
 public:
  Rx::Observable<std::string> OnCallback() override;
  void InitializeSDK() override {}
  void RequestBanner(Action, ErrorAction) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void RequestInterstitial(Action, ErrorAction) override {}
  bool IsInterstitialLoaded() override { return false; }
  void ShowInterstitial(Action, Action, Action) override {}
  void RequestRewarded(Action, ErrorAction) override {}
  bool IsRewardedLoaded() override { return false; }
  void ShowRewarded(Action, Action, Action) override {}
  void RequestAppOpenAd(Action, ErrorAction) override {}
  bool IsAppOpenAdLoaded() override { return false; }
  // False because there is no ad to expire, not because a fresh one is held.
  bool IsAppOpenAdExpired() override { return false; }
  void ShowAppOpenAd(Action, Action, Action) override {}
};

}  // namespace Orvane::Base::Ads::Infrastructure
