#include "src/ads/domain/auto_request_ads_service.h"

#include "platform/engine/core/time.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/rx/observable_ex.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_side_effects.h"

namespace Orvane::Base::Ads::Domain {
namespace {

using Sdk::Consent::FormError;
using Utils::MaybeConvertions;
using Utils::MaybeSideEffects;
using Utils::RxUtils::ObservableEx;

float Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

void LogConsentError(const FormError& error) {
  Engine::Log::Error(error.ToString());
  Engine::Log::Error("Error code: " + Engine::ToText(error.errorCode) + " - Message: " + error.message);
}

}  // namespace

std::shared_ptr<AutoRequestAdsService> AutoRequestAdsService::Create(
    std::shared_ptr<Public::IAdsService> adsService, std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
    std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService, float secondsToRetryRequests,
    float minimumSecondsBeforeFirstInterstitial, float minimumSecondsBetweenInterstitials,
    float minimumSecondsBetweenAppOpenAds, bool enableRewardedVideos, bool autoShowBanner, bool enableAppOpenAds,
    bool showAppOpenWhenOpeningApp, bool debugConsent, std::vector<std::string> debugConsentDeviceIds,
    ShowLaunchCover showLaunchCover) {
  const Policy policy{secondsToRetryRequests,
                      minimumSecondsBeforeFirstInterstitial,
                      minimumSecondsBetweenInterstitials,
                      minimumSecondsBetweenAppOpenAds,
                      enableRewardedVideos,
                      autoShowBanner,
                      enableAppOpenAds,
                      showAppOpenWhenOpeningApp};
  std::shared_ptr<AutoRequestAdsService> service(
      new AutoRequestAdsService(std::move(adsService), std::move(metricsService), std::move(appFocusDetectionService),
                                policy, std::move(showLaunchCover)));
  service->appFocusDetectionService->Register(service);
  service->RequestConsent(debugConsent, std::move(debugConsentDeviceIds));
  return service;
}

AutoRequestAdsService::AutoRequestAdsService(
    std::shared_ptr<Public::IAdsService> adsService, std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
    std::shared_ptr<Shared::Public::IAppFocusDetectionService> appFocusDetectionService, const Policy& policy,
    ShowLaunchCover showLaunchCover)
    : adsService(std::move(adsService)),
      appFocusDetectionService(std::move(appFocusDetectionService)),
      metricsService(std::move(metricsService)),
      consent(Sdk::Consent::SharedConsent().Get()),
      secondsToRetryRequests(policy.secondsToRetryRequests),
      minimumSecondsBeforeFirstInterstitial(policy.minimumSecondsBeforeFirstInterstitial),
      minimumSecondsBetweenInterstitials(policy.minimumSecondsBetweenInterstitials),
      minimumSecondsBetweenAppOpenAds(policy.minimumSecondsBetweenAppOpenAds),
      enableAppOpenAds(policy.enableAppOpenAds),
      enableRewardedVideos(policy.enableRewardedVideos),
      showAppOpenWhenOpeningApp(policy.showAppOpenWhenOpeningApp),
      shouldShowBanner(policy.autoShowBanner),
      showLaunchCover(std::move(showLaunchCover)) {}

// The service lives as long as the process; one that goes earlier leaves nothing running behind it.
AutoRequestAdsService::~AutoRequestAdsService() {
  if (appFocusSubscription) appFocusSubscription->Dispose();
  MaybeSideEffects::Do(appOpenStopTryingTimer, [](const std::shared_ptr<Rx::IDisposable>& timer) { timer->Dispose(); });
}

// Consent

void AutoRequestAdsService::RequestConsent(bool debugConsent, std::vector<std::string> debugConsentDeviceIds) {
  Engine::Log::Info("[Ads] RequestConsent...");
  Sdk::Consent::ConsentRequestParameters parameters;
  if (debugConsent) {
    consent->Reset();
    parameters.consentDebugSettings =
        Sdk::Consent::ConsentDebugSettings{Sdk::Consent::DebugGeography::EEA, std::move(debugConsentDeviceIds)};
  }
  consent->Update(parameters, WhileAlive([](AutoRequestAdsService& self, const std::optional<FormError>& error) {
                    self.OnConsentInfoUpdated(error);
                  }));
  const bool canRequestAds = consent->CanRequestAds();
  Engine::Log::Info("[Ads] During init, CanRequestAds? " + Engine::ToText(canRequestAds));
  if (canRequestAds) InitializeAds();
}

void AutoRequestAdsService::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  Engine::Log::Info("[Ads] OnConsentInfoUpdated, error? " + Engine::ToText(error.has_value()));
  if (error) {
    LogConsentError(*error);
    return;
  }
  consent->LoadAndShowConsentFormIfRequired(
      WhileAlive([](AutoRequestAdsService& self, const std::optional<FormError>& formError) {
        self.OnConsentFormDismissed(formError);
      }));
}

void AutoRequestAdsService::OnConsentFormDismissed(const std::optional<FormError>& error) {
  Engine::Log::Info("[Ads] ... LoadAndShowConsentFormIfRequired, error? " + Engine::ToText(error.has_value()));
  if (error) {
    LogConsentError(*error);
    return;
  }
  const bool canRequestAds = consent->CanRequestAds();
  Engine::Log::Info("[Ads] ... LoadAndShowConsentFormIfRequired, CanRequestAds? " + Engine::ToText(canRequestAds));
  if (canRequestAds) InitializeAds();
}

void AutoRequestAdsService::InitializeAds() {
  if (initialized) return;
  initialized = true;
  adsService->InitializeSDK();
  appFocusSubscription =
      appFocusDetectionService->OnAppFocus().Subscribe(WhileAlive([](AutoRequestAdsService& self, const Rx::Unit&) {
        if (self.enableAppOpenAds) self.TryToShowAppOpenAd(0.0f);
      }));
  RequestBanner();
  RequestInterstitial();
  if (enableRewardedVideos) RequestRewardedVideo();
  if (!enableAppOpenAds) return;
  RequestAppOpenAd();
  if (showAppOpenWhenOpeningApp && showLaunchCover) showLaunchCover(shared_from_this());
}

// Request loops

void AutoRequestAdsService::RetryLater(void (AutoRequestAdsService::*request)()) {
  ObservableEx::Timer(secondsToRetryRequests)
      .Subscribe(WhileAlive([request](AutoRequestAdsService& self, const Rx::Unit&) { (self.*request)(); }));
}

void AutoRequestAdsService::RequestBanner() {
  metricsService.BannerRequested();
  adsService->RequestBanner(WhileAlive([](AutoRequestAdsService& self) {
                              self.metricsService.BannerLoaded();
                              if (self.shouldShowBanner) {
                                self.adsService->ShowBanner();
                              } else {
                                self.adsService->HideBanner();
                              }
                            }),
                            WhileAlive([](AutoRequestAdsService& self, const std::string& error) {
                              self.metricsService.BannerLoadFailed(error);
                              self.RetryLater(&AutoRequestAdsService::RequestBanner);
                            }));
}

void AutoRequestAdsService::RequestInterstitial() {
  metricsService.InterstitialRequested();
  adsService->RequestInterstitial(
      WhileAlive([](AutoRequestAdsService& self) { self.metricsService.InterstitialLoaded(); }),
      WhileAlive([](AutoRequestAdsService& self, const std::string& error) {
        self.metricsService.InterstitialLoadFailed(error);
        self.RetryLater(&AutoRequestAdsService::RequestInterstitial);
      }));
}

void AutoRequestAdsService::RequestRewardedVideo() {
  metricsService.RewardedVideoRequested();
  adsService->RequestRewarded(
      WhileAlive([](AutoRequestAdsService& self) { self.metricsService.RewardedVideoLoaded(); }),
      WhileAlive([](AutoRequestAdsService& self, const std::string& error) {
        self.metricsService.RewardedVideoLoadFailed(error);
        self.RetryLater(&AutoRequestAdsService::RequestRewardedVideo);
      }));
}

void AutoRequestAdsService::RequestAppOpenAd() {
  metricsService.AppOpenAdRequested();
  adsService->RequestAppOpenAd(WhileAlive([](AutoRequestAdsService& self) {
                                 self.metricsService.AppOpenAdLoaded();
                                 if (self.tryingToShowAppOpenAd) self.TryToShowAppOpenAd(0.0f);
                               }),
                               WhileAlive([](AutoRequestAdsService& self, const std::string& error) {
                                 self.metricsService.AppOpenAdLoadFailed(error);
                                 self.RetryLater(&AutoRequestAdsService::RequestAppOpenAd);
                               }));
}

// Banner

void AutoRequestAdsService::ShowBanner() {
  shouldShowBanner = true;
  adsService->ShowBanner();
}

void AutoRequestAdsService::HideBanner() {
  shouldShowBanner = false;
  adsService->HideBanner();
}

// Interstitials and rewarded videos

bool AutoRequestAdsService::IsTimeForInterstitial() const {
  if (lastInterstitialStamp.HasValue())
    return lastInterstitialStamp.Value() + minimumSecondsBetweenInterstitials < Now();
  return Now() > minimumSecondsBeforeFirstInterstitial;
}

bool AutoRequestAdsService::WouldShowInterstitial(bool sendMetrics) {
  if (!IsTimeForInterstitial()) {
    if (sendMetrics) metricsService.InterstitialSkipped();
    return false;
  }
  if (adsService->IsInterstitialLoaded()) return true;
  if (sendMetrics) metricsService.InterstitialShowFailed();
  return false;
}

bool AutoRequestAdsService::TryToShowInterstitial(std::function<void()> onClose, std::string placement) {
  if (!onClose) onClose = [] {};
  if (!WouldShowInterstitial(true)) return false;
  lastInterstitialStamp = MaybeConvertions::ToMaybe(Now());
  onWillPauseApp.Raise(InterstitialPauseSeconds);
  adsService->ShowInterstitial(
      WhileAlive([placement](AutoRequestAdsService& self) { self.metricsService.InterstitialShowed(placement); }),
      // As for an app-open ad: the stamp stays at the attempt, a new ad is loaded, and whoever waits
      // for the close goes on.
      WhileAlive([onClose](AutoRequestAdsService& self) {
        self.metricsService.InterstitialShowFailed();
        self.RequestInterstitial();
        onClose();
      }),
      WhileAlive([onClose](AutoRequestAdsService& self) {
        self.lastInterstitialStamp = MaybeConvertions::ToMaybe(Now());
        self.RequestInterstitial();
        onClose();
      }));
  return true;
}

void AutoRequestAdsService::TryToShowRewardedVideo(std::function<void()> onReward, std::string placement) {
  if (!adsService->IsRewardedLoaded()) {
    metricsService.RewardedVideoShowFailed();
    return;
  }
  onWillPauseApp.Raise(InterstitialPauseSeconds);
  adsService->ShowRewarded(
      WhileAlive([placement](AutoRequestAdsService& self) { self.metricsService.RewardedVideoShowed(placement); }),
      WhileAlive([](AutoRequestAdsService& self) { self.RequestRewardedVideo(); }),
      WhileAlive([onReward](AutoRequestAdsService& self) {
        self.metricsService.RewardedVideoReward();
        if (onReward) onReward();
      }));
}

// App-open ads

bool AutoRequestAdsService::IsTimeForAppOpenAd() const {
  return !lastAppOpenAdStamp.HasValue() || lastAppOpenAdStamp.Value() + minimumSecondsBetweenAppOpenAds < Now();
}

void AutoRequestAdsService::TryToShowAppOpenAd(float timeoutSeconds) {
  if (!IsTimeForAppOpenAd()) {
    metricsService.AppOpenAdSkipped();
    return;
  }
  tryingToShowAppOpenAd = true;
  if (adsService->IsAppOpenAdLoaded() && !adsService->IsAppOpenAdExpired()) {
    ShowAppOpenAdNow();
    return;
  }
  if (timeoutSeconds > 0.0f) {
    appOpenStopTryingTimer = MaybeConvertions::ToMaybe(
        ObservableEx::Timer(timeoutSeconds).Subscribe(WhileAlive([](AutoRequestAdsService& self, const Rx::Unit&) {
          self.StopTryingToShowAppOpenAd();
        })));
  } else {
    StopTryingToShowAppOpenAd();
  }
  if (adsService->IsAppOpenAdLoaded() && adsService->IsAppOpenAdExpired()) RequestAppOpenAd();
}

void AutoRequestAdsService::ShowAppOpenAdNow() {
  onWillPauseApp.Raise(AppOpenPauseSeconds);
  lastAppOpenAdStamp = MaybeConvertions::ToMaybe(Now());
  adsService->ShowAppOpenAd(WhileAlive([](AutoRequestAdsService& self) { self.metricsService.AppOpenAdShowed(); }),
                            WhileAlive([](AutoRequestAdsService& self) {
                              self.metricsService.AppOpenAdShowFailed();
                              self.StopTryingToShowAppOpenAd();
                              self.RequestAppOpenAd();
                            }),
                            WhileAlive([](AutoRequestAdsService& self) {
                              self.lastAppOpenAdStamp = MaybeConvertions::ToMaybe(Now());
                              self.appOpenAdClosedSubject.OnNext(Rx::Unit{});
                              self.StopTryingToShowAppOpenAd();
                              self.RequestAppOpenAd();
                            }));
}

void AutoRequestAdsService::StopTryingToShowAppOpenAd() {
  MaybeSideEffects::Do(appOpenStopTryingTimer, [](const std::shared_ptr<Rx::IDisposable>& timer) { timer->Dispose(); });
  appOpenStopTryingTimer = {};
  tryingToShowAppOpenAd = false;
}

Rx::Observable<Rx::Unit> AutoRequestAdsService::OnAppOpenAdClosed() { return appOpenAdClosedSubject; }

// Privacy options

bool AutoRequestAdsService::HasToShowPrivacyButton() {
  const bool required = consent->PrivacyOptionsRequirement() == Sdk::Consent::PrivacyOptionsRequirementStatus::Required;
  Engine::Log::Info("[Ads] HasToShowPrivacyButton? " + Engine::ToText(required));
  return required;
}

void AutoRequestAdsService::ShowAdsPrivacyOptions() {
  consent->ShowPrivacyOptionsForm([](const std::optional<FormError>& error) {
    if (!error) {
      Engine::Log::Info("[Ads] Ads privacy form showed");
      return;
    }
    Engine::Log::Error("[Ads] Error showing privacy options form with error: (" + Engine::ToText(error->errorCode) +
                       "): " + error->message);
  });
}

}  // namespace Orvane::Base::Ads::Domain
