#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ads/ad_types.h"
#include "platform/sdk/ads/sdk_event.h"
#include "platform/sdk/shared_instance.h"

// The mobile ads SDK: banners and three full-screen formats. Calls are made on the main thread;
// the answers and every event come on threads of the SDK's own.
namespace Sdk::Ads {

// What every full-screen ad reports once it is loaded.
class IFullScreenAd {
 public:
  virtual ~IFullScreenAd() = default;

  SdkEvent<AdValue> OnAdPaid;
  SdkEvent<> OnAdClicked;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<AdError> OnAdFullScreenContentFailed;

  // True while the ad is loaded and has been neither shown nor destroyed. Safe from any thread.
  virtual bool CanShowAd() const = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;
  // Frees the ad; it can no longer be shown.
  virtual void Destroy() = 0;
};

class IInterstitialAd : public IFullScreenAd {
 public:
  virtual void Show() = 0;
};

class IRewardedAd : public IFullScreenAd {
 public:
  // `onUserEarnedReward` runs, on an SDK thread, when the user has earned the reward.
  virtual void Show(std::function<void(Reward)> onUserEarnedReward) = 0;
};

class IAppOpenAd : public IFullScreenAd {
 public:
  virtual void Show() = 0;
};

// A banner placed on the screen; it appears once loaded unless hidden.
class IBannerView {
 public:
  virtual ~IBannerView() = default;

  SdkEvent<> OnBannerAdLoaded;
  SdkEvent<AdError> OnBannerAdLoadFailed;
  SdkEvent<AdValue> OnAdPaid;
  SdkEvent<> OnAdClicked;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;
};

// The answer to a load: the ad, or no ad and (usually) an error.
template <typename Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class IMobileAds {
 public:
  virtual ~IMobileAds() = default;

  virtual void Initialize(std::function<void(InitializationStatus)> onComplete) = 0;
  virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) = 0;
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<IInterstitialAd> onLoaded) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<IRewardedAd> onLoaded) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                             LoadCallback<IAppOpenAd> onLoaded) = 0;
};

// The SDK; the simulation unless a test put a double in its place.
SharedInstance<IMobileAds>& SharedMobileAds();

}  // namespace Sdk::Ads
