#pragma once

#include <memory>

#include "platform/sdk/ads/ad_format_simulation.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/worker_answers.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::Ads {

// The desktop stand-in of the ads SDK, set up from the settings file "ads":
//   {"initializeSeconds": 0.5,
//    "banner": {...}, "interstitial": {...}, "rewarded": {...}, "appOpen": {...}}
// with each format's behaviour as AdFormatBehaviour reads it. Every answer and event comes from the
// SDK's worker thread, at its time on the frame clock (WorkerAnswers); ads are drawn on the
// OverlayLayer.
class SimulatedMobileAds final : public IMobileAds {
 public:
  static constexpr const char* SettingsName = "ads";

  explicit SimulatedMobileAds(const Settings& settings);

  void Initialize(std::function<void(InitializationStatus)> onComplete) override;
  std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<IInterstitialAd> onLoaded) override;
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<IRewardedAd> onLoaded) override;
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<IAppOpenAd> onLoaded) override;

 private:
  template <typename Ad, typename Simulated>
  void Load(const std::shared_ptr<AdFormatSimulation>& format, const std::string& adUnitId,
            LoadCallback<Ad> onLoaded);

  // Shared with the ads, which hold it weakly: answers still on their way when the SDK goes are dropped.
  std::shared_ptr<Sdk::WorkerAnswers> answers_;
  double initializeSeconds_;
  std::shared_ptr<AdFormatSimulation> banner_;
  std::shared_ptr<AdFormatSimulation> interstitial_;
  std::shared_ptr<AdFormatSimulation> rewarded_;
  std::shared_ptr<AdFormatSimulation> appOpen_;
};

}  // namespace Sdk::Ads
