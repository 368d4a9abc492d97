/*
 * Pins the lower bound of the numeric config fields: ParseConfig must refuse a value below zero
 * with a message naming the asset and the field, and must accept zero itself. The cases parse
 * small JSON texts directly, so no asset file is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/ads/ads_config.h"
#include "src/frame/config/config_parser.h"
#include "src/services/rating/app_rate_config.h"

namespace Orvane::Base::Shared::Config {
namespace {

TEST(ConfigRangesTest, ANegativeDelayOrCountIsRefusedNamingAssetAndField) {
  struct Case {
    // The parse is wrapped in a function so that it throws inside the try block below, not while
    // the table is being built.
    std::function<void()> parse;
    const char* message;
  };
  // Each text sets one field, so the message can come from that field alone; -0.25 shows that a
  // fraction just below zero is not rounded up to an accepted 0.
  const Case cases[] = {
      {[] { ParseConfig<Ads::AdsConfig>("adsConfig", R"({"SecondsToRetryAdRequests": -1})"); },
       R"(Config asset "adsConfig": field "SecondsToRetryAdRequests" must not be less than 0)"},
      {[] { ParseConfig<Ads::AdsConfig>("adsConfig", R"({"MinimumSecondsBeforeFirstInterstitial": -0.25})"); },
       R"(Config asset "adsConfig": field "MinimumSecondsBeforeFirstInterstitial" must not be less than 0)"},
      {[] { ParseConfig<Ads::AdsConfig>("adsConfig", R"({"MinimumSecondsBetweenInterstitials": -7})"); },
       R"(Config asset "adsConfig": field "MinimumSecondsBetweenInterstitials" must not be less than 0)"},
      {[] { ParseConfig<Ads::AdsConfig>("adsConfig", R"({"MinimumSecondsBetweenAppOpenAds": -15})"); },
       R"(Config asset "adsConfig": field "MinimumSecondsBetweenAppOpenAds" must not be less than 0)"},
      {[] { ParseConfig<AppRate::AppRateConfig>("appRateConfig", R"({"SessionsToSnooze": -6})"); },
       R"(Config asset "appRateConfig": field "SessionsToSnooze" must not be less than 0)"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.message);
    try {
      entry.parse();
      // Reached when nothing was thrown; the failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const ConfigAssetException& error) {
      EXPECT_EQ(error.Message(), entry.message);
    }
  }
}

// Zero is the boundary: the rule is "not less than 0", so a check written as "greater than 0"
// would fail here.
TEST(ConfigRangesTest, ZeroDelaysAreAccepted) {
  const auto config = ParseConfig<Ads::AdsConfig>("adsConfig", R"({"SecondsToRetryAdRequests": 0,
      "MinimumSecondsBeforeFirstInterstitial": 0, "MinimumSecondsBetweenInterstitials": 0,
      "MinimumSecondsBetweenAppOpenAds": 0})");
  EXPECT_EQ(config.SecondsToRetryAdRequests, 0.0f);
  EXPECT_EQ(config.MinimumSecondsBetweenAppOpenAds, 0.0f);
}

}  // namespace
}  // namespace Orvane::Base::Shared::Config
