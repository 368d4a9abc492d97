/*
 * Picks one platform's four ad unit ids out of the config and builds the SDK wrapper with them.
 * The one-argument overload takes the platform from the build and hands over to the two-argument
 * one, which can also be called directly with another platform. That argument selects only the
 * config's ids: the wrapper's own debug ad units are fixed at compile time by the build.
 */
#include "src/ads/infrastructure/admob_ads_factory.h"

#include "platform/engine/system/exceptions.h"
#include "src/ads/infrastructure/admob_ads.h"
#include "src/frame/shared/build_env.h"

namespace Orvane::Base::Ads::Infrastructure {

std::shared_ptr<Public::IAdsService> AdmobAdsFactory::Create(const AdsConfig& config) {
  return Create(config, BuildPlatform());
}

std::shared_ptr<Public::IAdsService> AdmobAdsFactory::Create(const AdsConfig& config, Platform platform) {
  switch (platform) {
    case Platform::Android:
      return std::make_shared<AdmobAds>(config.UseDebugAdUnits, config.AndroidBannerAdUnitId,
                                        config.AndroidInterstitialAdUnitId, config.AndroidRewardedAdUnitId,
                                        config.AndroidAppOpenAdUnitId, config.AppScreenOrientation,
                                        config.BannerPosition);
    case Platform::Ios:
      return std::make_shared<AdmobAds>(config.UseDebugAdUnits, config.IOSBannerAdUnitId,
                                        config.IOSInterstitialAdUnitId, config.IOSRewardedAdUnitId,
                                        config.IOSAppOpenAdUnitId, config.AppScreenOrientation, config.BannerPosition);
    case Platform::Other:
      break;
  }
  // Reached for Other, and for a value outside the enum, since both supported cases have returned
  // by now.
  throw Engine::Exception("Cannot initialize Admob: Invalid platform");
}

AdmobAdsFactory::Platform AdmobAdsFactory::BuildPlatform() {
  using Shared::Infrastructure::BuildEnv;
  if (BuildEnv::IsAndroid()) return Platform::Android;
  if (BuildEnv::IsIos()) return Platform::Ios;
  return Platform::Other;
}

}  // namespace Orvane::Base::Ads::Infrastructure
