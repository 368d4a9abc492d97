#pragma once

#include <functional>
#include <memory>

#include "platform/engine/core/component.h"
#include "platform/reactive/disposable.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/utils/maybe/maybe.h"

namespace Engine {
class Scene;
}

namespace Orvane::Base::Ads::Delivery {

// The cover over the application at launch while the first app-open ad is awaited: it goes when
// that ad closes or after SecondsToDisable, whichever comes first, and never comes back.
class AppOpenLoadingView final : public Engine::Component {
 public:
  static constexpr float SecondsToDisable = 3.0f;

  void Show(std::shared_ptr<Public::IAdShower> adShower);
  void Disable();

 protected:
  void OnDestroy() override;

 private:
  void EndSubscriptions();

  std::shared_ptr<Public::IAdShower> adShower;
  Utils::Maybe<std::shared_ptr<Rx::IDisposable>> disableTimer;
  Utils::Maybe<std::shared_ptr<Rx::IDisposable>> closeSubscription;
};

// Builds a new cover as a root of the scene and answers its view. The application lays out the
// cover's objects and hands this to the ads module.
using BuildLaunchCover = std::function<std::shared_ptr<AppOpenLoadingView>(Engine::Scene&)>;

}  // namespace Orvane::Base::Ads::Delivery
