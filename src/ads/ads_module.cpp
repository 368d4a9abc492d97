/*
 * Assembles the ads feature: reads the configuration, attaches the overlay layer, creates the ad
 * service, then builds the policy over it and registers the results. Order matters, because the
 * policy takes the ad service, metrics, focus detection and launch cover as ready-made arguments.
 * The cover is only wrapped in a function here and gets built when the policy calls it.
 */
#include "src/ads/ads_module.h"

#include <memory>
#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/log.h"
#include "platform/sdk/ads/overlay_layer.h"
#include "platform/sdk/consent/consent.h"
#include "src/ads/ad_policy_settings.h"
#include "src/ads/ads_config.h"
#include "src/ads/delivery/app_open_loading_view.h"
#include "src/ads/domain/auto_request_ads_service.h"
#include "src/ads/infrastructure/admob_ads_factory.h"
#include "src/frame/boot/core_module.h"
#include "src/frame/container/dependency_manager.h"

namespace Orvane::Base::Ads {
namespace {

// The cover goes into the scene the ads SDK draws over, if that scene is still there.
Domain::AutoRequestAdsService::ShowLaunchCover LaunchCoverIn(const std::shared_ptr<Sdk::Ads::OverlayLayer>& layer,
                                                             Delivery::BuildLaunchCover build) {
  // The function may be kept for long, so it holds the layer weakly and does not extend its life.
  return [weakLayer = std::weak_ptr<Sdk::Ads::OverlayLayer>(layer),
          build = std::move(build)](std::shared_ptr<Public::IAdShower> adShower) {
    const auto alive = weakLayer.lock();
    // Both tests are needed: a shared pointer elsewhere can keep the object in memory after the
    // engine has destroyed it.
    if (!alive || alive->destroyed()) {
      Engine::Log::Warning("[Ads] The scene is gone; no launch cover");
      return;
    }
    // The scene is taken from the layer at the time of the call, so no scene reference is stored
    // that could dangle.
    build(alive->gameObject()->scene())->Show(std::move(adShower));
  };
}

}  // namespace

void AdsModule::Init(Engine::Scene& scene, Delivery::BuildLaunchCover buildLaunchCover) {
  using Utils::DependencyManager;
  const auto config = Shared::CoreModule::FindConfig<AdsConfig>("adsConfig");
  const auto layer = Sdk::Ads::OverlayLayer::Attach(scene);
  const auto adsService = Infrastructure::AdmobAdsFactory::Create(*config);
  DependencyManager::Register<Public::IAdsService>(adsService);
  // Metrics and focus detection are resolved, not created, so they must be registered before Init
  // runs.
  const auto metricsService = DependencyManager::Resolve<Metrics::Public::IMetricsService>();
  const auto appFocusDetectionService = DependencyManager::Resolve<Shared::Public::IAppFocusDetectionService>();
  const auto service = Domain::AutoRequestAdsService::Create(adsService, Sdk::Consent::SharedConsent().Get(),
                                                              metricsService, appFocusDetectionService,
                                                              AdPolicySettings(*config),
                                                              LaunchCoverIn(layer, std::move(buildLaunchCover)));
  // Both registrations share one policy object under two interface types, so showing ads and
  // changing privacy settings act on the same state.
  DependencyManager::Register<Public::IAdShower>(std::shared_ptr<Public::IAdShower>(service));
  DependencyManager::Register<Public::IAdsPrivacySettings>(std::shared_ptr<Public::IAdsPrivacySettings>(service));
}

}  // namespace Orvane::Base::Ads
