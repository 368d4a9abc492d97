#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/system/event.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"
#include "platform/sdk/consent/consent.h"
#include "src/ads/domain/ad_load_loop.h"
#include "src/ads/domain/ads_privacy_form.h"
#include "src/ads/domain/banner_visibility.h"
#include "src/ads/domain/consent_gate.h"
#include "src/ads/domain/show_timing.h"
#include "src/ads/metrics/ads_metrics_service.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/ads/public/i_ads_privacy_settings.h"
#include "src/ads/public/i_ads_service.h"
#include "src/frame/focus/i_app_focus_detection_service.h"
#include "src/frame/focus/i_app_pauser.h"
#include "src/services/metrics/i_metrics_service.h"
#include "src/utils/maybe/maybe.h"

namespace Orvane::Base::Ads::Domain {

// The ad policy. Starts the ads SDK once the consent gate lets ads through; keeps one ad of each
// enabled format loaded; decides by its show timing when an interstitial or an app-open ad may
// show; shows app-open ads when the user really returns; reports every step as an ad metric;
// announces each full-screen ad to the focus detection service. Main thread only.
class AutoRequestAdsService final : public Public::IAdShower,
                                    public Public::IAdsPrivacySettings,
                                    public Shared::Public::IAppPauser,
                                    public std::enable_shared_from_this<AutoRequestAdsService> {
 public:
  // Puts the launch cover over the application, with the service as its ad shower. The engine has
  // no global scene, so whoever knows the scene hands this in; without it there is no cover.
  using ShowLaunchCover = std::function<void(std::shared_ptr<Public::IAdShower> adShower)>;

  // What the configuration decides; every time is in seconds.
  struct Settings {
    float secondsToRetryRequests;
    ShowTiming::Minimums showTiming;
    bool enableRewardedVideos;
    bool autoShowBanner;
    bool enableAppOpenAds;
    bool showAppOpenWhenOpeningApp;
    bool debugConsent;
    std::vector<std::string> debugConsentDeviceIds;
  };

  static constexpr float InterstitialPauseSeconds = 1.5f;
  static constexpr float AppOpenPauseSeconds = 1.0f;

  // Builds the service over the consent SDK it is handed, registers it as an app pauser and starts
  // the consent request (which may start the ads at once).
  static std::shared_ptr<AutoRequestAdsService> Create(
      std::shared_ptr<Public::IAdsService> adsService, std::shared_ptr<Sdk::Consent::IConsent> consent,
      std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
      std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService, Settings settings,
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
  AutoRequestAdsService(std::shared_ptr<Public::IAdsService> adsService,
                        std::shared_ptr<Sdk::Consent::IConsent> consent,
                        std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
                        std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService,
                        const Settings& settings, ShowLaunchCover showLaunchCover);

  // The wiring that needs the service held by its shared pointer, since the answers of the loops
  // and of the gate come back to it only while it lives.
  void Start(Settings settings);
  void InitializeAds();
  void ShowAppOpenAdNow();

  std::shared_ptr<Public::IAdsService> adsService;
  std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService;
  AdsMetricsService metricsService;
  std::shared_ptr<ConsentGate> consentGate;
  AdsPrivacyForm privacyForm;
  BannerVisibility banner;
  ShowTiming showTiming;
  bool enableRewardedVideos;
  bool enableAppOpenAds;
  bool showAppOpenWhenOpeningApp;
  std::shared_ptr<AdLoadLoop> bannerLoop;
  std::shared_ptr<AdLoadLoop> interstitialLoop;
  std::shared_ptr<AdLoadLoop> rewardedVideoLoop;
  std::shared_ptr<AdLoadLoop> appOpenAdLoop;
  bool tryingToShowAppOpenAd = false;
  Utils::Maybe<std::shared_ptr<Rx::IDisposable>> appOpenStopTryingTimer;
  Rx::Subject<Rx::Unit> appOpenAdClosedSubject;
  Engine::Event<float> onWillPauseApp;
  ShowLaunchCover showLaunchCover;
  std::shared_ptr<Rx::IDisposable> appFocusSubscription;
};

}  // namespace Orvane::Base::Ads::Domain
