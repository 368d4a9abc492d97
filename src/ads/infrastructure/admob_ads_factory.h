#pragma once

#include <memory>

#include "src/ads/ads_config.h"
#include "src/ads/public/i_ads_service.h"

namespace Orvane::Base::Ads::Infrastructure {

// Builds the wrapper with the ad units of the platform the build is for.
class AdmobAdsFactory {
 public:
  enum class Platform { Android, Ios, Other };

  AdmobAdsFactory() = delete;

  // For the platform the build is for.
  static std::shared_ptr<Public::IAdsService> Create(const AdsConfig& config);
  // Throws "Cannot initialize Admob: Invalid platform" for any platform but Android and iOS.
  static std::shared_ptr<Public::IAdsService> Create(const AdsConfig& config, Platform platform);
  static Platform BuildPlatform();
};

}  // namespace Orvane::Base::Ads::Infrastructure
