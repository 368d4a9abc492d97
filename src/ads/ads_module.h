#pragma once

#include "src/ads/delivery/app_open_loading_view.h"

namespace Engine {
class Scene;
}

namespace Orvane::Base::Ads {

// Builds the ad wrapper for the build's platform and the ad policy over it, and registers them as
// IAdsService, then IAdShower and IAdsPrivacySettings (both the policy). Building the policy starts
// the consent request. The scene is where the ads SDK draws and where buildLaunchCover puts the
// launch cover.
class AdsModule {
 public:
  AdsModule() = delete;
  static void Init(Engine::Scene& scene, Delivery::BuildLaunchCover buildLaunchCover);
};

}  // namespace Orvane::Base::Ads
