/*
 * Wraps the mobile ads SDK so that its callbacks reach the caller on the main thread: SDK handlers
 * put tasks into a shared queue, which a per-frame subscription runs. The three full-screen kinds
 * go through the same templates: Request empties a slot in the mutex-guarded LoadedAds and starts
 * a load, the answer fills the slot, and the loaded checks and show methods read it. The banner is
 * a single view held outside the slots. Handlers capture the queue and the shared state but not
 * the wrapper, so a late answer doesn't touch a destroyed one.
 */
#include "src/ads/infrastructure/admob_ads.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/reactive/every_update.h"

namespace Orvane::Base::Ads::Infrastructure {
namespace {

using Sdk::Ads::AdError;
using Sdk::Ads::AdValue;

// The two ways an SDK event reaches the main thread: as a diagnostic text or as a caller's callback.
// Copied into the SDK's handlers; it holds nothing that holds an ad, so handlers form no cycle.
struct Diagnostics {
  std::shared_ptr<MainThreadTaskQueue> queue;
  Rx::Subject<std::string> subject;

  // OnNext runs only inside the queued task, so subscribers are called on the main thread.
  void Publish(std::string text) const {
    queue->Enqueue([subject = subject, text = std::move(text)] { subject.OnNext(text); });
  }
};

// The amount stays in micros, millionths of the currency unit: 5000 micros in USD reads "USD,
// 5000", meaning 0.005 dollars.
std::string PaidText(const AdValue& value) { return value.currencyCode + ", " + std::to_string(value.valueMicros); }

// Covers an answer with neither an ad nor an error, for which the caller still needs a text.
std::string ErrorText(const std::optional<AdError>& error) { return error ? error->ToString() : "No ad was returned."; }

// The handlers outlive this call, so they capture by value, which copies prefix and diagnostics
// although both are passed by reference.
void AttachDiagnostics(Sdk::Ads::IFullScreenAd& ad, const std::string& prefix, const Diagnostics& diagnostics) {
  ad.OnAdPaid.Add([=](AdValue value) { diagnostics.Publish(prefix + ".OnAdPaid() -> " + PaidText(value)); });
  ad.OnAdClicked.Add([=] { diagnostics.Publish(prefix + ".OnAdClicked()"); });
  ad.OnAdImpressionRecorded.Add([=] { diagnostics.Publish(prefix + ".OnAdImpressionRecorded()"); });
  ad.OnAdFullScreenContentOpened.Add([=] { diagnostics.Publish(prefix + ".OnAdFullScreenContentOpened()"); });
  ad.OnAdFullScreenContentClosed.Add([=] { diagnostics.Publish(prefix + ".OnAdFullScreenContentClosed()"); });
  ad.OnAdFullScreenContentFailed.Add(
      [=](AdError error) { diagnostics.Publish(prefix + ".OnAdFullScreenContentFailed(" + error.ToString() + ")"); });
}

// The banner's handlers hold it weakly: it holds them.
void AttachDiagnostics(const std::shared_ptr<Sdk::Ads::IBannerView>& banner, const Diagnostics& diagnostics) {
  banner->OnBannerAdLoaded.Add([diagnostics, weak = std::weak_ptr<Sdk::Ads::IBannerView>(banner)] {
    const auto view = weak.lock();
    diagnostics.Publish("bannerView.OnBannerAdLoaded() -> " + (view ? view->GetResponseInfo().ToString() : ""));
  });
  banner->OnBannerAdLoadFailed.Add(
      [=](AdError error) { diagnostics.Publish("bannerView.OnBannerAdLoadFailed(" + error.ToString() + ")"); });
  banner->OnAdPaid.Add([=](AdValue value) { diagnostics.Publish("bannerView.OnAdPaid() -> " + PaidText(value)); });
  banner->OnAdClicked.Add([=] { diagnostics.Publish("bannerView.OnAdClicked()"); });
  banner->OnAdImpressionRecorded.Add([=] { diagnostics.Publish("bannerView.OnAdImpressionRecorded()"); });
  banner->OnAdFullScreenContentOpened.Add([=] { diagnostics.Publish("bannerView.OnAdFullScreenContentOpened()"); });
  banner->OnAdFullScreenContentClosed.Add([=] { diagnostics.Publish("bannerView.OnAdFullScreenContentClosed()"); });
}

}  // namespace

// What Request needs to know of one kind of ad. The type parameter ties the slot to the load call,
// so an interstitial slot can't be paired with the rewarded load.
template <typename Ad>
struct AdmobAds::Format {
  std::shared_ptr<Ad> LoadedAds::*slot;
  // Refers to the wrapper's own string and is used only while Request runs; the later answer
  // doesn't capture it.
  const std::string& adUnit;
  const char* failedText;
  const char* loadedText;
  const char* prefix;
  void (Sdk::Ads::IMobileAds::*load)(const std::string&, const Sdk::Ads::AdRequest&, Sdk::Ads::LoadCallback<Ad>);
};

// With debug units on, the four ids passed in are ignored. The frame handler holds the queue
// rather than the wrapper, and without its subscription no queued callback would run.
AdmobAds::AdmobAds(bool useDebugAdUnits, std::string banner, std::string interstitial, std::string rewarded,
                   std::string appOpen, ScreenOrientation appScreenOrientation, Sdk::Ads::AdPosition bannerPosition,
                   UtcClock utcNow)
    : bannerAdUnit(useDebugAdUnits ? DebugBannerAdUnit : std::move(banner)),
      interstitialAdUnit(useDebugAdUnits ? DebugInterstitialAdUnit : std::move(interstitial)),
      rewardedAdUnit(useDebugAdUnits ? DebugRewardedAdUnit : std::move(rewarded)),
      appOpenAdUnit(useDebugAdUnits ? DebugAppOpenAdUnit : std::move(appOpen)),
      appScreenOrientation(appScreenOrientation),
      bannerPosition(bannerPosition),
      mobileAds(Sdk::Ads::SharedMobileAds().Get()),
      utcNow(std::move(utcNow)),
      frameSubscription(
          Rx::EveryUpdate().Subscribe([queue = mainThreadTaskQueue](std::int64_t) { queue->RunNext(); })) {}

// The wrapper lives as long as the process; a wrapper that goes earlier stops draining its queue.
AdmobAds::~AdmobAds() { frameSubscription->Dispose(); }

Rx::Observable<std::string> AdmobAds::OnCallback() { return callbackSubject; }

void AdmobAds::InitializeSDK() {
  mobileAds->Initialize([queue = mainThreadTaskQueue](Sdk::Ads::InitializationStatus status) {
    queue->Enqueue([text = status.ToString()] { Engine::Log::Info("[Admob initialization] " + text); });
  });
}

// Turns an SDK event into a queued call of the action, dropping the event's arguments. The handler
// joins those already on the event, such as the diagnostics.
template <typename... Args>
void AdmobAds::QueueOn(Sdk::Ads::SdkEvent<Args...>& event, Action action) const {
  event.Add([queue = mainThreadTaskQueue, action = std::move(action)](Args...) { queue->Enqueue(action); });
}

void AdmobAds::RequestBanner(Action onLoaded, ErrorAction onFailedToLoad) {
  // The old view is destroyed first, so that two banners don't occupy the same position.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  bannerView = mobileAds->CreateBannerView(bannerAdUnit, Sdk::Ads::AdSize::Banner(), bannerPosition);
  // The handlers go on before LoadAd, so an early answer finds them.
  AttachDiagnostics(bannerView, Diagnostics{mainThreadTaskQueue, callbackSubject});
  QueueOn(bannerView->OnBannerAdLoaded, std::move(onLoaded));
  bannerView->OnBannerAdLoadFailed.Add(
      [queue = mainThreadTaskQueue, onFailedToLoad = std::move(onFailedToLoad)](AdError error) {
        queue->Enqueue([onFailedToLoad, text = error.ToString()] { onFailedToLoad(text); });
      });
  bannerView->LoadAd(Sdk::Ads::AdRequest{});
}

void AdmobAds::ShowBanner() {
  if (bannerView) bannerView->Show();
}

void AdmobAds::HideBanner() {
  if (bannerView) bannerView->Hide();
}

// Copies the pointer under the lock and releases the lock before the ad is used. The copy keeps
// the ad object alive even if its slot is emptied or refilled meanwhile.
template <typename Ad>
std::shared_ptr<Ad> AdmobAds::Held(std::shared_ptr<Ad> LoadedAds::*slot) const {
  const std::lock_guard lock(loadedAds->mutex);
  return (*loadedAds).*slot;
}

template <typename Ad>
bool AdmobAds::IsLoaded(std::shared_ptr<Ad> LoadedAds::*slot) const {
  const auto ad = Held(slot);
  // A held ad that can't be shown counts as not loaded, though it stays in the slot until the next
  // Request.
  return ad && ad->CanShowAd();
}

template <typename Ad>
void AdmobAds::Request(const Format<Ad>& format, Action onLoaded, ErrorAction onFailedToLoad) {
  std::shared_ptr<Ad> previous;
  {
    const std::lock_guard lock(loadedAds->mutex);
    // The slot is emptied before the load starts, so the ad reads as not loaded until the answer
    // comes. Destroy waits until the lock is released, so no SDK call is made while the mutex is
    // held.
    previous = std::exchange((*loadedAds).*format.slot, nullptr);
  }
  if (previous) previous->Destroy();
  // Runs on an SDK thread.
  auto answer = [loaded = loadedAds, diagnostics = Diagnostics{mainThreadTaskQueue, callbackSubject},
                 slot = format.slot, failedText = std::string(format.failedText),
                 loadedText = std::string(format.loadedText), prefix = std::string(format.prefix), utcNow = utcNow,
                 onLoaded = std::move(onLoaded),
                 onFailedToLoad = std::move(onFailedToLoad)](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
    // Either sign is enough to fail: no ad, or an error beside one. This answer leaves the slot
    // untouched, and the diagnostic is queued before the caller's callback.
    if (!ad || error) {
      const std::string text = ErrorText(error);
      diagnostics.Publish(failedText + text);
      diagnostics.queue->Enqueue([onFailedToLoad, text] { onFailedToLoad(text); });
      return;
    }
    diagnostics.Publish(loadedText + ad->GetResponseInfo().ToString());
    {
      // The main thread may be reading the slot meanwhile. An app-open ad and its load time change
      // under one lock, so the expiry check can't pair a new ad with an old time.
      const std::lock_guard lock(loaded->mutex);
      (*loaded).*slot = ad;
      if constexpr (std::is_same_v<Ad, Sdk::Ads::IAppOpenAd>) loaded->appOpenAdLoadTime = utcNow();
    }
    AttachDiagnostics(*ad, prefix, diagnostics);
    // Queued after the slot is filled, so the callback can show the ad at once, as the ad policy
    // does for a waiting app-open attempt.
    diagnostics.queue->Enqueue(onLoaded);
  };
  ((*mobileAds).*format.load)(format.adUnit, Sdk::Ads::AdRequest{}, std::move(answer));
}

void AdmobAds::RequestInterstitial(Action onLoaded, ErrorAction onFailedToLoad) {
  Request(Format<Sdk::Ads::IInterstitialAd>{&LoadedAds::interstitial, interstitialAdUnit,
                                            "interstitial ad failed to load an ad with error: ",
                                            "Interstitial ad loaded with response : ", "interstitial",
                                            &Sdk::Ads::IMobileAds::LoadInterstitialAd},
          std::move(onLoaded), std::move(onFailedToLoad));
}

bool AdmobAds::IsInterstitialLoaded() { return IsLoaded(&LoadedAds::interstitial); }

void AdmobAds::ShowInterstitial(Action onOpening, Action onFailedToOpen, Action onClosed) {
  const auto ad = Held(&LoadedAds::interstitial);
  // With no ad, onClosed runs directly, before this method returns, so whoever waits for the close
  // goes on. Otherwise the callbacks arrive later through the queue.
  if (!ad) {
    if (onClosed) onClosed();
    return;
  }
  QueueOn(ad->OnAdFullScreenContentOpened, std::move(onOpening));
  QueueOn(ad->OnAdFullScreenContentClosed, std::move(onClosed));
  QueueOn(ad->OnAdFullScreenContentFailed, std::move(onFailedToOpen));
  ad->Show();
}

void AdmobAds::RequestRewarded(Action onLoaded, ErrorAction onFailedToLoad) {
  Request(Format<Sdk::Ads::IRewardedAd>{&LoadedAds::rewardedAd, rewardedAdUnit,
                                        "Rewarded ad failed to load an ad with error: ",
                                        "Rewarded ad loaded with response : ", "rewardedAd",
                                        &Sdk::Ads::IMobileAds::LoadRewardedAd},
          std::move(onLoaded), std::move(onFailedToLoad));
}

bool AdmobAds::IsRewardedLoaded() { return IsLoaded(&LoadedAds::rewardedAd); }

void AdmobAds::ShowRewarded(Action onOpening, Action onClosed, Action onReward) {
  const auto ad = Held(&LoadedAds::rewardedAd);
  // With no ad the caller gets the close but no reward.
  if (!ad) {
    if (onClosed) onClosed();
    return;
  }
  QueueOn(ad->OnAdFullScreenContentOpened, std::move(onOpening));
  QueueOn(ad->OnAdFullScreenContentClosed, std::move(onClosed));
  // The SDK's reward object is dropped, so onReward tells only that a reward was earned.
  ad->Show(
      [queue = mainThreadTaskQueue, onReward = std::move(onReward)](Sdk::Ads::Reward) { queue->Enqueue(onReward); });
}

void AdmobAds::RequestAppOpenAd(Action onLoaded, ErrorAction onFailedToLoad) {
  Request(Format<Sdk::Ads::IAppOpenAd>{&LoadedAds::appOpenAd, appOpenAdUnit,
                                       "App open ad failed to load an ad with error: ",
                                       "App open ad loaded with response : ", "appOpenAd",
                                       &Sdk::Ads::IMobileAds::LoadAppOpenAd},
          std::move(onLoaded), std::move(onFailedToLoad));
}

bool AdmobAds::IsAppOpenAdLoaded() { return IsLoaded(&LoadedAds::appOpenAd); }

// An empty slot or an ad that can't be shown is not expired, just not loaded. An age equal to
// AppOpenAdLifetime already counts as expired: if the lifetime were four hours, an ad loaded at
// 8:00 would expire at exactly 12:00.
bool AdmobAds::IsAppOpenAdExpired() {
  std::shared_ptr<Sdk::Ads::IAppOpenAd> ad;
  std::chrono::system_clock::time_point loadTime;
  {
    const std::lock_guard lock(loadedAds->mutex);
    ad = loadedAds->appOpenAd;
    loadTime = loadedAds->appOpenAdLoadTime;
  }
  if (!ad || !ad->CanShowAd()) return false;
  return utcNow() - loadTime >= AppOpenAdLifetime;
}

void AdmobAds::ShowAppOpenAd(Action onOpening, Action onFailedToOpen, Action onClosed) {
  const auto ad = Held(&LoadedAds::appOpenAd);
  // With no ad this reports a failure, where the interstitial and rewarded calls report a close.
  // The ad policy then ends its attempt and requests a new ad.
  if (!ad) {
    if (onFailedToOpen) onFailedToOpen();
    return;
  }
  QueueOn(ad->OnAdFullScreenContentOpened, std::move(onOpening));
  QueueOn(ad->OnAdFullScreenContentClosed, std::move(onClosed));
  QueueOn(ad->OnAdFullScreenContentFailed, std::move(onFailedToOpen));
  ad->Show();
}

}  // namespace Orvane::Base::Ads::Infrastructure
