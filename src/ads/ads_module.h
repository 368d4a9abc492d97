#pragma once

namespace Engine {
class Scene;
}

namespace Orvane::Base::Ads {

// Builds the ad wrapper for the build's platform and the ad policy over it, and registers them as
// IAdsService, then IAdShower and IAdsPrivacySettings (both the policy). Building the policy starts
// the consent request. The scene is where the ads SDK draws and where the launch cover goes.
class AdsModule {
 public:
  AdsModule() = delete;
  static void Init(Engine::Scene& scene);
};

}  // namespace Orvane::Base::Ads
