#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "src/ads/ads_config.h"
#include "src/ads/infrastructure/main_thread_task_queue.h"
#include "src/ads/public/i_ads_service.h"
#include "src/frame/shared/build_env.h"

namespace Orvane::Base::Ads::Infrastructure {

// The wrapper over the mobile ads SDK. Whatever the SDK reports, on whichever thread, becomes an
// entry of the main-thread queue, and the queue runs one entry a frame; so the callers' callbacks and
// the diagnostic texts arrive on the main thread, each in a frame of its own, in the SDK's order.
class AdmobAds final : public Public::IAdsService {
 public:
  // The ads SDK vendor's published sample ad units.
  static constexpr bool ForIos = Shared::Infrastructure::BuildEnv::IsIos();
  static constexpr const char* DebugBannerAdUnit =
      ForIos ? "ca-app-pub-3940256099942544/2934735716" : "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* DebugInterstitialAdUnit =
      ForIos ? "ca-app-pub-3940256099942544/4411468910" : "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* DebugRewardedAdUnit =
      ForIos ? "ca-app-pub-3940256099942544/1712485313" : "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* DebugAppOpenAdUnit =
      ForIos ? "ca-app-pub-3940256099942544/5575463023" : "ca-app-pub-3940256099942544/9257395921";

  static constexpr std::chrono::hours AppOpenAdLifetime{4};

  // Where the wrapper reads UTC time; replaceable so that expiry can be tried without waiting.
  // Called on SDK threads.
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  AdmobAds(
      bool useDebugAdUnits, std::string banner, std::string interstitial, std::string rewarded, std::string appOpen,
      ScreenOrientation appScreenOrientation, Sdk::Ads::AdPosition bannerPosition,
      UtcClock utcNow = [] { return std::chrono::system_clock::now(); });
  ~AdmobAds() override;
  AdmobAds(const AdmobAds&) = delete;
  AdmobAds& operator=(const AdmobAds&) = delete;

  Rx::Observable<std::string> OnCallback() override;
  void InitializeSDK() override;
  void RequestBanner(Action onLoaded, ErrorAction onFailedToLoad) override;
  void ShowBanner() override;
  void HideBanner() override;
  void RequestInterstitial(Action onLoaded, ErrorAction onFailedToLoad) override;
  bool IsInterstitialLoaded() override;
  void ShowInterstitial(Action onOpening, Action onFailedToOpen, Action onClosed) override;
  void RequestRewarded(Action onLoaded, ErrorAction onFailedToLoad) override;
  bool IsRewardedLoaded() override;
  void ShowRewarded(Action onOpening, Action onClosed, Action onReward) override;
  void RequestAppOpenAd(Action onLoaded, ErrorAction onFailedToLoad) override;
  bool IsAppOpenAdLoaded() override;
  bool IsAppOpenAdExpired() override;
  void ShowAppOpenAd(Action onOpening, Action onFailedToOpen, Action onClosed) override;

 private:
  // What the SDK's threads write after a load and the main thread reads.
  struct LoadedAds {
    std::mutex mutex;
    std::shared_ptr<Sdk::Ads::IInterstitialAd> interstitial;
    std::shared_ptr<Sdk::Ads::IRewardedAd> rewardedAd;
    std::shared_ptr<Sdk::Ads::IAppOpenAd> appOpenAd;
    std::chrono::system_clock::time_point appOpenAdLoadTime;
  };

  template <typename Ad>
  struct Format;

  template <typename Ad>
  void Request(const Format<Ad>& format, Action onLoaded, ErrorAction onFailedToLoad);
  template <typename Ad>
  std::shared_ptr<Ad> Held(std::shared_ptr<Ad> LoadedAds::*slot) const;
  template <typename Ad>
  bool IsLoaded(std::shared_ptr<Ad> LoadedAds::*slot) const;
  // Queues `action` for the main thread when the SDK raises `event`.
  template <typename... Args>
  void QueueOn(Sdk::Ads::SdkEvent<Args...>& event, Action action) const;

  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  std::string rewardedAdUnit;
  std::string appOpenAdUnit;
  ScreenOrientation appScreenOrientation;
  Sdk::Ads::AdPosition bannerPosition;
  std::shared_ptr<Sdk::Ads::IBannerView> bannerView;
  std::shared_ptr<LoadedAds> loadedAds = std::make_shared<LoadedAds>();
  Rx::Subject<std::string> callbackSubject;
  std::shared_ptr<MainThreadTaskQueue> mainThreadTaskQueue = std::make_shared<MainThreadTaskQueue>();
  std::shared_ptr<Sdk::Ads::IMobileAds> mobileAds;
  UtcClock utcNow;
  std::shared_ptr<Rx::IDisposable> frameSubscription;
};

}  // namespace Orvane::Base::Ads::Infrastructure
