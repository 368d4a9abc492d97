#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/ads/ad_format_simulation.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/worker_answers.h"

namespace Sdk::Ads {

// What a loaded simulated ad knows about itself.
struct SimulatedAdSetup {
  std::string title;
  std::string objectName;
  std::string adUnitId;
  ResponseInfo response;
  AdFormatBehaviour behaviour;
  // The format's simulation, which decides whether a show fails.
  std::weak_ptr<AdFormatSimulation> format;
  // The SDK's worker, which delivers every event; an ad outliving its SDK shows nothing.
  std::weak_ptr<Sdk::WorkerAnswers> answers;
};

// The showing of a full-screen ad, shared by the three formats. Shown once: the ad then covers the
// overlay layer with its content ("adContent", which counts a click) and a close button
// ("adCloseButton"), until the button or the back key is pressed or `closeAfterSeconds` have passed. Opened,
// impression and paid are raised together when it appears; the reward (for a rewarded ad) and
// closed when it goes. Without an overlay layer the ad closes by itself at once.
class FullScreenAdSimulation {
 public:
  explicit FullScreenAdSimulation(SimulatedAdSetup setup) : setup_(std::move(setup)) {}

  bool CanShow() const { return usable_; }
  const ResponseInfo& Response() const { return setup_.response; }
  void Destroy(IFullScreenAd& ad);
  // Main thread. `onReward` runs on the SDK's worker, before the closed event.
  void Show(std::shared_ptr<IFullScreenAd> ad, std::function<void(Reward)> onReward);

 private:
  SimulatedAdSetup setup_;
  std::atomic<bool> usable_{true};
};

// An interstitial or an app-open ad.
template <typename Interface>
class SimulatedFullScreenAd final : public Interface,
                                    public std::enable_shared_from_this<SimulatedFullScreenAd<Interface>> {
 public:
  explicit SimulatedFullScreenAd(SimulatedAdSetup setup) : simulation_(std::move(setup)) {}

  bool CanShowAd() const override { return simulation_.CanShow(); }
  ResponseInfo GetResponseInfo() const override { return simulation_.Response(); }
  void Destroy() override { simulation_.Destroy(*this); }
  void Show() override { simulation_.Show(this->shared_from_this(), {}); }

 private:
  FullScreenAdSimulation simulation_;
};

class SimulatedRewardedAd final : public IRewardedAd, public std::enable_shared_from_this<SimulatedRewardedAd> {
 public:
  explicit SimulatedRewardedAd(SimulatedAdSetup setup) : simulation_(std::move(setup)) {}

  bool CanShowAd() const override { return simulation_.CanShow(); }
  ResponseInfo GetResponseInfo() const override { return simulation_.Response(); }
  void Destroy() override { simulation_.Destroy(*this); }
  void Show(std::function<void(Reward)> onUserEarnedReward) override {
    simulation_.Show(shared_from_this(), std::move(onUserEarnedReward));
  }

 private:
  FullScreenAdSimulation simulation_;
};

}  // namespace Sdk::Ads
