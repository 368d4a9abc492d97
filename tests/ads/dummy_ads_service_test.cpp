/*
 * Puts the ads service that does nothing through a subscription, initialisation, four requests and
 * three shows, then checks that it stayed silent.
 */
#include "src/ads/infrastructure/dummy_ads_service.h"

#include <gtest/gtest.h>

namespace Orvane::Base::Ads::Infrastructure {
namespace {

TEST(DummyAdsServiceTest, NothingLoadsNoCallbackRunsAndNoTextComes) {
  DummyAdsService ads;
  int calls = 0;
  // The request and show callbacks below all bump one counter, so a single zero check covers them.
  const auto count = [&calls] { ++calls; };
  const auto countError = [&calls](const std::string&) { ++calls; };
  bool streamed = false;
  // The handler without text sets the flag too, so a stream that merely ended would also fail.
  ads.OnCallback().Subscribe([&streamed](const std::string&) { streamed = true; }, [&streamed] { streamed = true; });
  ads.InitializeSDK();
  ads.RequestBanner(count, countError);
  ads.RequestInterstitial(count, countError);
  ads.RequestRewarded(count, countError);
  ads.RequestAppOpenAd(count, countError);
  ads.ShowInterstitial(count, count, count);
  ads.ShowRewarded(count, count, count);
  ads.ShowAppOpenAd(count, count, count);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(streamed);
  EXPECT_FALSE(ads.IsInterstitialLoaded() || ads.IsRewardedLoaded() || ads.IsAppOpenAdLoaded() ||
               ads.IsAppOpenAdExpired());
}

}  // namespace
}  // namespace Orvane::Base::Ads::Infrastructure
