#pragma once

#include <functional>
#include <string>

#include "platform/reactive/observable.h"

namespace Orvane::Base::Ads::Public {

// The ads SDK behind a thin wrapper: loads and shows the four formats. Every callback runs on the
// main thread, in a frame of its own; the wrapper never retries by itself. Called on the main thread.
class IAdsService {
 public:
  using Action = std::function<void()>;
  using ErrorAction = std::function<void(const std::string& error)>;

  virtual ~IAdsService() = default;

  // A diagnostic text for each event of the SDK.
  virtual Rx::Observable<std::string> OnCallback() = 0;
  virtual void InitializeSDK() = 0;
  virtual void RequestBanner(Action onLoaded, ErrorAction onFailedToLoad) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void RequestInterstitial(Action onLoaded, ErrorAction onFailedToLoad) = 0;
  virtual bool IsInterstitialLoaded() = 0;
  virtual void ShowInterstitial(Action onOpening, Action onFailedToOpen, Action onClosed) = 0;
  virtual void RequestRewarded(Action onLoaded, ErrorAction onFailedToLoad) = 0;
  virtual bool IsRewardedLoaded() = 0;
  virtual void ShowRewarded(Action onOpening, Action onClosed, Action onReward) = 0;
  virtual void RequestAppOpenAd(Action onLoaded, ErrorAction onFailedToLoad) = 0;
  virtual bool IsAppOpenAdLoaded() = 0;
  virtual bool IsAppOpenAdExpired() = 0;
  virtual void ShowAppOpenAd(Action onOpening, Action onFailedToOpen, Action onClosed) = 0;
};

}  // namespace Orvane::Base::Ads::Public
