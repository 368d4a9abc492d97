/*
 * Decides when ads are requested and shown, on top of an ads service that does the SDK work.
 * Create builds the load loops, then asks for consent; once the gate opens, InitializeAds starts
 * the SDK, the focus subscription and the first requests. An interstitial or app-open attempt
 * passes a timing check and a loaded check, is stamped and announced, and goes to the ads service,
 * whose callbacks report metrics and request the next ad. App-open attempts also share
 * tryingToShowAppOpenAd, through which one can wait for an ad that is still loading.
 */
#include "src/ads/domain/auto_request_ads_service.h"

#include <utility>

#include "src/ads/domain/ad_formats.h"
#include "src/frame/shared/while_alive.h"
#include "src/rx/observable_ex.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_side_effects.h"

namespace Orvane::Base::Ads::Domain {
namespace {

using Shared::Infrastructure::WhileAlive;
using Utils::MaybeConvertions;
using Utils::MaybeSideEffects;
using Utils::RxUtils::ObservableEx;

}  // namespace

std::shared_ptr<AutoRequestAdsService> AutoRequestAdsService::Create(
    std::shared_ptr<Public::IAdsService> adsService, std::shared_ptr<Sdk::Consent::IConsent> consent,
    std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
    std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService, Settings settings,
    ShowLaunchCover showLaunchCover) {
  // Two steps, because shared_from_this works only once a shared pointer owns the object. The
  // constructor reads the settings by reference, so they may be moved only afterwards.
  std::shared_ptr<AutoRequestAdsService> service(
      new AutoRequestAdsService(std::move(adsService), std::move(consent), std::move(metricsService),
                                std::move(appFocusDetectionService), settings, std::move(showLaunchCover)));
  service->Start(std::move(settings));
  return service;
}

AutoRequestAdsService::AutoRequestAdsService(
    std::shared_ptr<Public::IAdsService> adsService, std::shared_ptr<Sdk::Consent::IConsent> consent,
    std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
    std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService, const Settings& settings,
    ShowLaunchCover showLaunchCover)
    : adsService(adsService),
      appFocusDetectionService(std::move(appFocusDetectionService)),
      metricsService(std::move(metricsService)),
      consentGate(std::make_shared<ConsentGate>(consent)),
      privacyForm(std::move(consent)),
      banner(std::move(adsService), settings.autoShowBanner),
      showTiming(settings.showTiming),
      enableRewardedVideos(settings.enableRewardedVideos),
      enableAppOpenAds(settings.enableAppOpenAds),
      showAppOpenWhenOpeningApp(settings.showAppOpenWhenOpeningApp),
      showLaunchCover(std::move(showLaunchCover)) {}

// The service lives as long as the process; one that goes earlier leaves nothing running behind it.
AutoRequestAdsService::~AutoRequestAdsService() {
  if (appFocusSubscription) appFocusSubscription->Dispose();
  MaybeSideEffects::Do(appOpenStopTryingTimer, [](const std::shared_ptr<Rx::IDisposable>& timer) { timer->Dispose(); });
}

void AutoRequestAdsService::Start(Settings settings) {
  const auto loop = [this, &settings](const AdLoadLoop::Format& format, std::function<void()> onLoaded) {
    return std::make_shared<AdLoadLoop>(format, adsService, metricsService, settings.secondsToRetryRequests,
                                        std::move(onLoaded));
  };
  bannerLoop = loop(AdFormats::Banner, WhileAlive(*this, [](AutoRequestAdsService& self) { self.banner.Apply(); }));
  interstitialLoop = loop(AdFormats::Interstitial, {});
  rewardedVideoLoop = loop(AdFormats::RewardedVideo, {});
  // An ad that loads during a waiting attempt is shown at once; otherwise it stays loaded for a
  // later one. The 0 starts no new wait.
  appOpenAdLoop = loop(AdFormats::AppOpenAd, WhileAlive(*this, [](AutoRequestAdsService& self) {
                         if (self.tryingToShowAppOpenAd) self.TryToShowAppOpenAd(0.0f);
                       }));
  appFocusDetectionService->Register(shared_from_this());
  // Comes last: with consent from an earlier run the gate calls InitializeAds before Request
  // returns, and that uses all four loops.
  consentGate->Request(settings.debugConsent, std::move(settings.debugConsentDeviceIds),
                       WhileAlive(*this, [](AutoRequestAdsService& self) { self.InitializeAds(); }));
}

// Runs at most once, since the gate lets ads through a single time.
void AutoRequestAdsService::InitializeAds() {
  adsService->InitializeSDK();
  appFocusSubscription = appFocusDetectionService->OnAppFocus().Subscribe(
      WhileAlive(*this, [](AutoRequestAdsService& self, const Rx::Unit&) {
        if (self.enableAppOpenAds) self.TryToShowAppOpenAd(0.0f);
      }));
  // Each enabled format, in this order.
  const std::pair<AdLoadLoop*, bool> formats[] = {{bannerLoop.get(), true},
                                                  {interstitialLoop.get(), true},
                                                  {rewardedVideoLoop.get(), enableRewardedVideos},
                                                  {appOpenAdLoop.get(), enableAppOpenAds}};
  for (const auto& [format, enabled] : formats)
    if (enabled) format->Request();
  // Comes after the requests, so the app-open ad is already being loaded when the cover begins its
  // attempt.
  if (enableAppOpenAds && showAppOpenWhenOpeningApp && showLaunchCover) showLaunchCover(shared_from_this());
}

// Banner

void AutoRequestAdsService::ShowBanner() { banner.Show(); }

void AutoRequestAdsService::HideBanner() { banner.Hide(); }

// Interstitials and rewarded videos

bool AutoRequestAdsService::WouldShowInterstitial(bool sendMetrics) {
  // Timing is checked before loading, so a refused attempt is reported either as skipped or as
  // failed, not as both.
  if (!showTiming.IsTimeForInterstitial()) {
    if (sendMetrics) metricsService.InterstitialSkipped();
    return false;
  }
  if (adsService->IsInterstitialLoaded()) return true;
  if (sendMetrics) metricsService.InterstitialShowFailed();
  return false;
}

bool AutoRequestAdsService::TryToShowInterstitial(std::function<void()> onClose, std::string placement) {
  // The callbacks below call onClose without checking it, so an empty one is replaced. When this
  // method returns false, onClose is never run and the caller must go on by itself.
  if (!onClose) onClose = [] {};
  if (!WouldShowInterstitial(true)) return false;
  // Stamping at the attempt holds back a second one while the ad is up; stamping again at the
  // close measures the gap from there. With a gap of 60, an ad tried at second 100 and closed at
  // 130 lets the next one through after 190.
  showTiming.StampInterstitial();
  onWillPauseApp.Raise(InterstitialPauseSeconds);
  adsService->ShowInterstitial(
      WhileAlive(*this,
                 [placement](AutoRequestAdsService& self) { self.metricsService.InterstitialShowed(placement); }),
      // As for an app-open ad: the stamp stays at the attempt, a new ad is loaded, and whoever waits
      // for the close goes on.
      WhileAlive(*this,
                 [onClose](AutoRequestAdsService& self) {
                   self.metricsService.InterstitialShowFailed();
                   self.interstitialLoop->Request();
                   onClose();
                 }),
      WhileAlive(*this, [onClose](AutoRequestAdsService& self) {
        self.showTiming.StampInterstitial();
        self.interstitialLoop->Request();
        onClose();
      }));
  return true;
}

void AutoRequestAdsService::TryToShowRewardedVideo(std::function<void()> onReward, std::string placement) {
  // Rewarded videos have no timing check and leave no stamp. Close and reward arrive separately:
  // the close requests the next ad whether or not a reward came.
  if (!adsService->IsRewardedLoaded()) {
    metricsService.RewardedVideoShowFailed();
    return;
  }
  onWillPauseApp.Raise(InterstitialPauseSeconds);
  adsService->ShowRewarded(
      WhileAlive(*this,
                 [placement](AutoRequestAdsService& self) { self.metricsService.RewardedVideoShowed(placement); }),
      WhileAlive(*this, [](AutoRequestAdsService& self) { self.rewardedVideoLoop->Request(); }),
      WhileAlive(*this, [onReward](AutoRequestAdsService& self) {
        self.metricsService.RewardedVideoReward();
        if (onReward) onReward();
      }));
}

// App-open ads

void AutoRequestAdsService::TryToShowAppOpenAd(float timeoutSeconds) {
  if (!showTiming.IsTimeForAppOpenAd()) {
    metricsService.AppOpenAdSkipped();
    return;
  }
  tryingToShowAppOpenAd = true;
  if (adsService->IsAppOpenAdLoaded() && !adsService->IsAppOpenAdExpired()) {
    ShowAppOpenAdNow();
    return;
  }
  // With a timeout the flag stays set, so the load callback shows an ad that arrives in time: with
  // 3 seconds and a load at second 2, it shows at 2. Without a timeout the attempt ends here.
  if (timeoutSeconds > 0.0f) {
    const auto stopTrying = WhileAlive(*this, [](AutoRequestAdsService& self, const Rx::Unit&) {
      self.StopTryingToShowAppOpenAd();
    });
    appOpenStopTryingTimer = MaybeConvertions::ToMaybe(ObservableEx::Timer(timeoutSeconds).Subscribe(stopTrying));
  } else {
    StopTryingToShowAppOpenAd();
  }
  // An expired ad still counts as loaded, so it has to be replaced on purpose; an absent one is
  // left to its loop. With no timeout the flag is already cleared here, so the new ad is only kept
  // for later.
  if (adsService->IsAppOpenAdLoaded() && adsService->IsAppOpenAdExpired()) appOpenAdLoop->Request();
}

void AutoRequestAdsService::ShowAppOpenAdNow() {
  // Announced before the ad is shown, so listeners know of the pause before the ad takes the
  // screen.
  onWillPauseApp.Raise(AppOpenPauseSeconds);
  showTiming.StampAppOpenAd();
  adsService->ShowAppOpenAd(
      WhileAlive(*this, [](AutoRequestAdsService& self) { self.metricsService.AppOpenAdShowed(); }),
      WhileAlive(*this,
                 [](AutoRequestAdsService& self) {
                   self.metricsService.AppOpenAdShowFailed();
                   self.StopTryingToShowAppOpenAd();
                   self.appOpenAdLoop->Request();
                 }),
      WhileAlive(*this, [](AutoRequestAdsService& self) {
        // Stamped before the close is announced, so subscribers already meet the new timing. A
        // failure announces no close, and the launch cover then leaves by its own timer.
        self.showTiming.StampAppOpenAd();
        self.appOpenAdClosedSubject.OnNext(Rx::Unit{});
        self.StopTryingToShowAppOpenAd();
        self.appOpenAdLoop->Request();
      }));
}

// Ends the waiting only; an ad already handed to ShowAppOpenAd is not taken back. The timer, the
// ad callbacks and the cover can each call this, so the timer is emptied to keep it from being
// disposed twice.
void AutoRequestAdsService::StopTryingToShowAppOpenAd() {
  MaybeSideEffects::Do(appOpenStopTryingTimer, [](const std::shared_ptr<Rx::IDisposable>& timer) { timer->Dispose(); });
  appOpenStopTryingTimer = {};
  tryingToShowAppOpenAd = false;
}

Rx::Observable<Rx::Unit> AutoRequestAdsService::OnAppOpenAdClosed() { return appOpenAdClosedSubject; }

// Privacy options

bool AutoRequestAdsService::HasToShowPrivacyButton() { return privacyForm.IsRequired(); }

void AutoRequestAdsService::ShowAdsPrivacyOptions() { privacyForm.Show(); }

}  // namespace Orvane::Base::Ads::Domain
