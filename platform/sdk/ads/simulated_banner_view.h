#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/ads/ad_format_simulation.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/worker_answers.h"

namespace Engine::UI {
class Button;
}

namespace Sdk::Ads {

// A banner as a strip ("adBanner") on the overlay layer, at its position and of its size, one
// density-independent pixel being three layer units (a phone 360 dp wide). It is on the screen
// while it is loaded and not hidden; a press on it counts a click. Loaded, impression and paid
// are raised together when a load succeeds.
class SimulatedBannerView final : public IBannerView, public std::enable_shared_from_this<SimulatedBannerView> {
 public:
  static constexpr float UnitsPerDp = 3.0f;

  SimulatedBannerView(std::string adUnitId, AdSize size, AdPosition position,
                      std::shared_ptr<AdFormatSimulation> format, std::weak_ptr<Sdk::WorkerAnswers> answers);

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  ResponseInfo GetResponseInfo() const override;

 private:
  // Main thread: brings the strip in line with the flags.
  void Refresh();
  void BuildStrip();

  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  std::shared_ptr<AdFormatSimulation> format_;
  std::weak_ptr<Sdk::WorkerAnswers> answers_;
  std::atomic<bool> loaded_{false};
  bool hidden_ = false;
  bool destroyed_ = false;
  std::weak_ptr<Engine::UI::Button> strip_;
  mutable std::mutex responseMutex_;
  ResponseInfo response_;
};

}  // namespace Sdk::Ads
