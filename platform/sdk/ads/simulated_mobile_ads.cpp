/*
 * Answers the ads interface from settings, with one behaviour simulation per ad format. Loads fix
 * their outcome when called and hand it to the worker, which calls back after the format's delay
 * with either a new ad object or an error. Ads of one format share its simulation, so they draw
 * their outcomes from the same source. Banners differ: the view is returned at once and does its
 * own loading.
 */
#include "platform/sdk/ads/simulated_mobile_ads.h"

#include <utility>

#include "platform/sdk/ads/simulated_banner_view.h"
#include "platform/sdk/ads/simulated_full_screen_ad.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Ads {
namespace {

// Returns its argument so that the key check can stand in the constructor's initializer list,
// ahead of the first value read.
const Settings& Checked(const Settings& settings) {
  settings.CheckKeys({"initializeSeconds", "banner", "interstitial", "rewarded", "appOpen"});
  return settings;
}

std::shared_ptr<AdFormatSimulation> FormatOf(const Settings& settings, const char* key, AdFormat format) {
  return std::make_shared<AdFormatSimulation>(format, AdFormatBehaviour::Read(settings.Section(key), format));
}

}  // namespace

SharedInstance<IMobileAds>& SharedMobileAds() {
  static SharedInstance<IMobileAds> ads(
      [] { return std::make_shared<SimulatedMobileAds>(Environment::LoadSettings(SimulatedMobileAds::SettingsName)); });
  return ads;
}

SimulatedMobileAds::SimulatedMobileAds(const Settings& settings)
    : answers_(std::make_shared<Sdk::WorkerAnswers>()),
      initializeSeconds_(Checked(settings).Seconds("initializeSeconds", 0.5)),
      banner_(FormatOf(settings, "banner", AdFormat::Banner)),
      interstitial_(FormatOf(settings, "interstitial", AdFormat::Interstitial)),
      rewarded_(FormatOf(settings, "rewarded", AdFormat::Rewarded)),
      appOpen_(FormatOf(settings, "appOpen", AdFormat::AppOpen)) {}

void SimulatedMobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
  answers_->Deliver(initializeSeconds_, [onComplete = std::move(onComplete)](double) {
    onComplete(InitializationStatus{{{"SimulatedAdapter", "Ready"}}});
  });
}

std::shared_ptr<IBannerView> SimulatedMobileAds::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                                  AdPosition position) {
  return std::make_shared<SimulatedBannerView>(adUnitId, size, position, banner_, answers_);
}

// `Ad` is the interface the callback receives and `Simulated` the class built for it. The callback
// gets either an ad and no error, or null and the error.
template <typename Ad, typename Simulated>
void SimulatedMobileAds::Load(const std::shared_ptr<AdFormatSimulation>& format, const std::string& adUnitId,
                              LoadCallback<Ad> onLoaded) {
  // Taken now and not at delivery, so outcomes follow the order of the load calls.
  const auto failure = format->NextLoad();
  // The setup holds the format and the worker weakly. The worker is handed a callback containing
  // this setup, so a strong pointer would let a pending load keep its own worker alive.
  SimulatedAdSetup setup{format->Title(),    format->ObjectName(), adUnitId, format->Response(),
                         format->behaviour(), format,               answers_};
  answers_->Deliver(format->behaviour().loadSeconds,
                    [setup = std::move(setup), failure, onLoaded = std::move(onLoaded)](double) {
                      if (failure) {
                        onLoaded(nullptr, failure);
                        return;
                      }
                      // The ad is made only when the answer is delivered, so a failed or dropped
                      // load never creates one.
                      onLoaded(std::make_shared<Simulated>(setup), std::nullopt);
                    });
}

// The request is ignored here and in the two loads below; it has no effect on the outcome.
void SimulatedMobileAds::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                            LoadCallback<IInterstitialAd> onLoaded) {
  Load<IInterstitialAd, SimulatedFullScreenAd<IInterstitialAd>>(interstitial_, adUnitId, std::move(onLoaded));
}

void SimulatedMobileAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                        LoadCallback<IRewardedAd> onLoaded) {
  // Rewarded ads need their own class because their Show takes a reward callback.
  Load<IRewardedAd, SimulatedRewardedAd>(rewarded_, adUnitId, std::move(onLoaded));
}

void SimulatedMobileAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&,
                                       LoadCallback<IAppOpenAd> onLoaded) {
  Load<IAppOpenAd, SimulatedFullScreenAd<IAppOpenAd>>(appOpen_, adUnitId, std::move(onLoaded));
}

}  // namespace Sdk::Ads
