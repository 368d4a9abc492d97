#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/system/event.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"
#include "platform/sdk/consent/consent.h"
#include "src/ads/metrics/ads_metrics_service.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/ads/public/i_ads_privacy_settings.h"
#include "src/ads/public/i_ads_service.h"
#include "src/frame/focus/i_app_focus_detection_service.h"
#include "src/frame/focus/i_app_pauser.h"
#include "src/services/metrics/i_metrics_service.h"
#include "src/utils/maybe/maybe.h"

namespace Orvane::Base::Ads::Domain {

// The ad policy. Asks the consent SDK for consent and starts the ads SDK once ads may be
// requested; keeps one ad of each enabled format loaded, retrying failed loads at a fixed interval;
// decides when an interstitial or an app-open ad may show; shows app-open ads when the user really
// returns; reports every step as an ad metric; announces each full-screen ad to the focus detection
// service. Main thread only; times are the engine's real-time clock.
class AutoRequestAdsService final : public Public::IAdShower,
                                    public Public::IAdsPrivacySettings,
                                    public Shared::Public::IAppPauser,
                                    public std::enable_shared_from_this<AutoRequestAdsService> {
 public:
  // Puts the launch cover over the application, with the service as its ad shower. The engine has
  // no global scene, so whoever knows the scene hands this in; without it there is no cover.
  using ShowLaunchCover = std::function<void(std::shared_ptr<Public::IAdShower> adShower)>;

  static constexpr float InterstitialPauseSeconds = 1.5f;
  static constexpr float AppOpenPauseSeconds = 1.0f;

  // Builds the service, registers it as an app pauser and starts the consent request (which may
  // start the ads at once).
  static std::shared_ptr<AutoRequestAdsService> Create(
      std::shared_ptr<Public::IAdsService> adsService, std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
      std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService, float secondsToRetryRequests,
      float minimumSecondsBeforeFirstInterstitial, float minimumSecondsBetweenInterstitials,
      float minimumSecondsBetweenAppOpenAds, bool enableRewardedVideos, bool autoShowBanner, bool enableAppOpenAds,
      bool showAppOpenWhenOpeningApp, bool debugConsent, std::vector<std::string> debugConsentDeviceIds,
      ShowLaunchCover showLaunchCover = {});
  ~AutoRequestAdsService() override;
  AutoRequestAdsService(const AutoRequestAdsService&) = delete;
  AutoRequestAdsService& operator=(const AutoRequestAdsService&) = delete;

  Rx::Observable<Rx::Unit> OnAppOpenAdClosed() override;
  void ShowBanner() override;
  void HideBanner() override;
  bool WouldShowInterstitial(bool sendMetrics = false) override;
  bool TryToShowInterstitial(std::function<void()> onClose = {}, std::string placement = "") override;
  void TryToShowRewardedVideo(std::function<void()> onReward, std::string placement = "") override;
  void TryToShowAppOpenAd(float timeoutSeconds = 0.0f) override;
  void StopTryingToShowAppOpenAd() override;

  bool HasToShowPrivacyButton() override;
  void ShowAdsPrivacyOptions() override;

  Engine::Event<float>& OnWillPauseApp() override { return onWillPauseApp; }

 private:
  struct Policy {
    float secondsToRetryRequests;
    float minimumSecondsBeforeFirstInterstitial;
    float minimumSecondsBetweenInterstitials;
    float minimumSecondsBetweenAppOpenAds;
    bool enableRewardedVideos;
    bool autoShowBanner;
    bool enableAppOpenAds;
    bool showAppOpenWhenOpeningApp;
  };

  AutoRequestAdsService(std::shared_ptr<Public::IAdsService> adsService,
                        std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
                        std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService,
                        const Policy& policy, ShowLaunchCover showLaunchCover);

  // A callback that runs `body` with the service while it is still there.
  template <typename Body>
  auto WhileAlive(Body body) {
    return [weak = weak_from_this(), body = std::move(body)](auto&&... args) {
      if (const auto self = weak.lock()) body(*self, std::forward<decltype(args)>(args)...);
    };
  }

  void RequestConsent(bool debugConsent, std::vector<std::string> debugConsentDeviceIds);
  void OnConsentInfoUpdated(const std::optional<Sdk::Consent::FormError>& error);
  void OnConsentFormDismissed(const std::optional<Sdk::Consent::FormError>& error);
  void InitializeAds();

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedVideo();
  void RequestAppOpenAd();
  void RetryLater(void (AutoRequestAdsService::*request)());

  bool IsTimeForInterstitial() const;
  bool IsTimeForAppOpenAd() const;
  void ShowAppOpenAdNow();

  std::shared_ptr<Public::IAdsService> adsService;
  std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService;
  AdsMetricsService metricsService;
  std::shared_ptr<Sdk::Consent::IConsent> consent;
  float secondsToRetryRequests;
  float minimumSecondsBeforeFirstInterstitial;
  float minimumSecondsBetweenInterstitials;
  float minimumSecondsBetweenAppOpenAds;
  bool enableAppOpenAds;
  bool enableRewardedVideos;
  bool showAppOpenWhenOpeningApp;
  bool shouldShowBanner;
  bool initialized = false;
  bool tryingToShowAppOpenAd = false;
  Utils::Maybe<std::shared_ptr<Rx::IDisposable>> appOpenStopTryingTimer;
  Utils::Maybe<float> lastInterstitialStamp;
  Utils::Maybe<float> lastAppOpenAdStamp;
  Rx::Subject<Rx::Unit> appOpenAdClosedSubject;
  Engine::Event<float> onWillPauseApp;
  ShowLaunchCover showLaunchCover;
  std::shared_ptr<Rx::IDisposable> appFocusSubscription;
};

}  // namespace Orvane::Base::Ads::Domain
