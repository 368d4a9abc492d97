#pragma once

#include <functional>
#include <string>

#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

namespace Orvane::Base::Ads::Public {

// All that the application sees of showing ads: banner visibility and the attempts to show the
// full-screen formats, which the ad policy may refuse.
class IAdShower {
 public:
  virtual ~IAdShower() = default;

  // One value after each app-open ad closes.
  virtual Rx::Observable<Rx::Unit> OnAppOpenAdClosed() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool WouldShowInterstitial(bool sendMetrics = false) = 0;
  // True when an interstitial is being shown.
  virtual bool TryToShowInterstitial(std::function<void()> onClose = {}, std::string placement = "") = 0;
  virtual void TryToShowRewardedVideo(std::function<void()> onReward, std::string placement = "") = 0;
  virtual void TryToShowAppOpenAd(float timeoutSeconds) = 0;
  virtual void StopTryingToShowAppOpenAd() = 0;
};

}  // namespace Orvane::Base::Ads::Public
