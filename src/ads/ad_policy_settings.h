#pragma once

#include "src/ads/ads_config.h"
#include "src/ads/domain/auto_request_ads_service.h"

namespace Orvane::Base::Ads {

// The ad policy's part of the "adsConfig" asset.
Domain::AutoRequestAdsService::Settings AdPolicySettings(const AdsConfig& config);

}  // namespace Orvane::Base::Ads
