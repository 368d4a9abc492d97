/*
 * Checks which ad units and banner position the factory hands to the wrapper it creates for a
 * platform. The fixture fills a config with distinct values and puts a fake SDK in the shared
 * slot; UnitsOf then requests the four formats and reads the SDK's journal, so the choice is
 * judged by the calls that come out.
 */
#include "src/ads/infrastructure/admob_ads_factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/system/exceptions.h"
#include "platform/sdk/ads/fake_mobile_ads.h"
#include "src/ads/infrastructure/admob_ads.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Base::Ads::Infrastructure {
namespace {

using Platform = AdmobAdsFactory::Platform;
using ::testing::ElementsAre;

class AdmobAdsFactoryTest : public ::testing::Test {
 protected:
  // No two units share a text, so a mix-up of platform or format shows in the expected lines.
  AdmobAdsFactoryTest() {
    config.AndroidBannerAdUnitId = "android-banner";
    config.AndroidInterstitialAdUnitId = "android-interstitial";
    config.AndroidRewardedAdUnitId = "android-rewarded";
    config.AndroidAppOpenAdUnitId = "android-app-open";
    config.IOSBannerAdUnitId = "ios-banner";
    config.IOSInterstitialAdUnitId = "ios-interstitial";
    config.IOSRewardedAdUnitId = "ios-rewarded";
    config.IOSAppOpenAdUnitId = "ios-app-open";
    // Top appears as the final 0 in the CreateBannerView lines.
    config.BannerPosition = Sdk::Ads::AdPosition::Top;
  }

  // The ad units and banner position the wrapper uses, as the SDK sees them.
  std::vector<std::string> UnitsOf(Public::IAdsService& ads) {
    // Clearing first lets one test inspect several wrappers in turn.
    sdk->journal->Clear();
    ads.RequestBanner({}, {});
    ads.RequestInterstitial({}, {});
    ads.RequestRewarded({}, {});
    ads.RequestAppOpenAd({}, {});
    auto lines = sdk->journal->Lines();
    lines.erase(lines.begin() + 1);  // the banner's load
    return lines;
  }

  Orvane::Testing::FrameStepper frames;
  std::shared_ptr<Sdk::Ads::FakeMobileAds> sdk = std::make_shared<Sdk::Ads::FakeMobileAds>();
  // Must follow sdk, which its initialiser reads.
  Sdk::ScopedInstance<Sdk::Ads::IMobileAds> sdkSlot{Sdk::Ads::SharedMobileAds(), sdk};
  AdsConfig config;
};

TEST_F(AdmobAdsFactoryTest, AndroidAndIosBuildsTakeTheirOwnAdUnits) {
  EXPECT_THAT(UnitsOf(*AdmobAdsFactory::Create(config, Platform::Android)),
              ElementsAre("CreateBannerView(android-banner, 320x50, 0)", "LoadInterstitialAd(android-interstitial)",
                          "LoadRewardedAd(android-rewarded)", "LoadAppOpenAd(android-app-open)"));
  EXPECT_THAT(UnitsOf(*AdmobAdsFactory::Create(config, Platform::Ios)),
              ElementsAre("CreateBannerView(ios-banner, 320x50, 0)", "LoadInterstitialAd(ios-interstitial)",
                          "LoadRewardedAd(ios-rewarded)", "LoadAppOpenAd(ios-app-open)"));
}

TEST_F(AdmobAdsFactoryTest, AnyOtherPlatformCannotInitialiseTheAds) {
  // A try block rather than EXPECT_THROW, because the message is checked too.
  try {
    AdmobAdsFactory::Create(config, Platform::Other);
    FAIL() << "no error";
  } catch (const Engine::Exception& error) {
    EXPECT_EQ(error.Message(), "Cannot initialize Admob: Invalid platform");
  }
}

TEST_F(AdmobAdsFactoryTest, TheBuildIsForAndroid) {
  EXPECT_EQ(AdmobAdsFactory::BuildPlatform(), Platform::Android);
  // Create without a platform must also succeed in this build, and the cast shows that it answers
  // a real AdmobAds.
  EXPECT_NE(std::dynamic_pointer_cast<AdmobAds>(AdmobAdsFactory::Create(config)), nullptr);
}

}  // namespace
}  // namespace Orvane::Base::Ads::Infrastructure
