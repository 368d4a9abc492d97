/*
 * Copies the request, timing and consent values of the ads configuration into the settings the ad
 * policy takes. Ad unit ids, banner position and screen orientation are left out, so changing
 * those does not alter what the policy receives.
 */
#include "src/ads/ad_policy_settings.h"

namespace Orvane::Base::Ads {

Domain::AutoRequestAdsService::Settings AdPolicySettings(const AdsConfig& config) {
  // Designated initialisers must follow the declaration order of the target struct, so reordering
  // its members means reordering these lines.
  return {.secondsToRetryRequests = config.SecondsToRetryAdRequests,
          .showTiming = {.secondsBeforeFirstInterstitial = config.MinimumSecondsBeforeFirstInterstitial,
                         .secondsBetweenInterstitials = config.MinimumSecondsBetweenInterstitials,
                         .secondsBetweenAppOpenAds = config.MinimumSecondsBetweenAppOpenAds},
          .enableRewardedVideos = config.EnableRewardedVideos,
          .autoShowBanner = config.AutoShowBanner,
          .enableAppOpenAds = config.EnableAppOpenAdImplementation,
          .showAppOpenWhenOpeningApp = config.ShowAppOpenAdWhenOpeningApp,
          .debugConsent = config.DebugAdmobConsent,
          .debugConsentDeviceIds = config.DebugAdmobConsentDeviceIDs};
}

}  // namespace Orvane::Base::Ads
