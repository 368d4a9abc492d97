/*
 * Binds each ad format to four member functions, so that one AdLoadLoop class serves them all
 * without branching on the format. The order is fixed by AdLoadLoop::Format: load, requested,
 * loaded, loadFailed.
 */
#pragma once

#include "src/ads/domain/ad_load_loop.h"

namespace Orvane::Base::Ads::Domain {

// The four formats the policy keeps loaded, each as its load loop tells it apart.
namespace AdFormats {

using Public::IAdsService;

// The requested and loaded metrics have the same type, so the compiler would accept them swapped
// and the wrong metric would be reported.
inline constexpr AdLoadLoop::Format Banner{&IAdsService::RequestBanner, &AdsMetricsService::BannerRequested,
                                           &AdsMetricsService::BannerLoaded, &AdsMetricsService::BannerLoadFailed};
inline constexpr AdLoadLoop::Format Interstitial{
    &IAdsService::RequestInterstitial, &AdsMetricsService::InterstitialRequested,
    &AdsMetricsService::InterstitialLoaded, &AdsMetricsService::InterstitialLoadFailed};
inline constexpr AdLoadLoop::Format RewardedVideo{
    &IAdsService::RequestRewarded, &AdsMetricsService::RewardedVideoRequested,
    &AdsMetricsService::RewardedVideoLoaded, &AdsMetricsService::RewardedVideoLoadFailed};
inline constexpr AdLoadLoop::Format AppOpenAd{&IAdsService::RequestAppOpenAd, &AdsMetricsService::AppOpenAdRequested,
                                              &AdsMetricsService::AppOpenAdLoaded,
                                              &AdsMetricsService::AppOpenAdLoadFailed};

}  // namespace AdFormats
}  // namespace Orvane::Base::Ads::Domain
