/*
 * Defines the ads configuration as a plain struct with defaults, together with a compile-time
 * table that ties each member to its text key. Two enum tables at the end pair the names used in
 * text with the banner positions and screen orientations. The struct, its field table and the enum
 * tables have to be changed together, since nothing here derives one from another.
 */
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdk/ads/ad_types.h"
#include "src/frame/config/config_field.h"

namespace Orvane::Base::Ads {

// The orientations the application's screen may be locked to. The engine stand-in has no
// orientation of its own yet, so the ads configuration, its only user, keeps it.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The "adsConfig" asset: ad units, the request and display policy, consent debugging.
struct AdsConfig {
  // The initialisers are what a freshly built configuration holds before anything is assigned to
  // it.
  Sdk::Ads::AdPosition BannerPosition = Sdk::Ads::AdPosition::Bottom;
  // The unit ids have no initialiser and start empty. Each platform has its own four, so setting
  // an Android id leaves the matching iOS one untouched.
  std::string AndroidBannerAdUnitId;
  std::string AndroidInterstitialAdUnitId;
  std::string AndroidRewardedAdUnitId;
  std::string AndroidAppOpenAdUnitId;
  std::string IOSBannerAdUnitId;
  std::string IOSInterstitialAdUnitId;
  std::string IOSRewardedAdUnitId;
  std::string IOSAppOpenAdUnitId;
  // These four durations are in seconds and go to the ad policy through AdPolicySettings. Fields
  // gives each the lower bound AtLeast{0}, so 0 is within bounds and -1 is not.
  float SecondsToRetryAdRequests = 3.0f;
  float MinimumSecondsBeforeFirstInterstitial = 7.0f;
  float MinimumSecondsBetweenInterstitials = 7.0f;
  float MinimumSecondsBetweenAppOpenAds = 15.0f;
  bool EnableRewardedVideos = false;
  bool AutoShowBanner = true;
  bool EnableAppOpenAdImplementation = false;
  // Passed to the policy as it stands, even while EnableAppOpenAdImplementation is false; nothing
  // in this struct ties the two together.
  bool ShowAppOpenAdWhenOpeningApp = false;
  ScreenOrientation AppScreenOrientation = ScreenOrientation::Portrait;
  // Separate from DebugAdmobConsent: AdPolicySettings passes on the consent switch and its device
  // ids, but not this one.
  bool UseDebugAdUnits = false;
  bool DebugAdmobConsent = false;
  // Hashed ids of the developers' test devices.
  std::vector<std::string> DebugAdmobConsentDeviceIDs = {"6A7B1C2D3E4F5061728394A5B6C7D8E9",
                                                         "F0E1D2C3B4A5968778695A4B3C2D1E0F"};

  // Each entry joins a key to a pointer to member, so code can walk the fields of any instance
  // without naming them. The entries differ in type with their members, hence a tuple rather than
  // an array.
  static constexpr auto Fields() {
    using Shared::Config::AtLeast;
    using Shared::Config::Field;
    // A new member needs an entry here as well, or code that goes through this table will not see
    // it. The keys are separate strings: renaming a member leaves its key as it was, while editing
    // a key changes what the configuration text must contain.
    return std::tuple{Field("BannerPosition", &AdsConfig::BannerPosition),
                      Field("AndroidBannerAdUnitId", &AdsConfig::AndroidBannerAdUnitId),
                      Field("AndroidInterstitialAdUnitId", &AdsConfig::AndroidInterstitialAdUnitId),
                      Field("AndroidRewardedAdUnitId", &AdsConfig::AndroidRewardedAdUnitId),
                      Field("AndroidAppOpenAdUnitId", &AdsConfig::AndroidAppOpenAdUnitId),
                      Field("IOSBannerAdUnitId", &AdsConfig::IOSBannerAdUnitId),
                      Field("IOSInterstitialAdUnitId", &AdsConfig::IOSInterstitialAdUnitId),
                      Field("IOSRewardedAdUnitId", &AdsConfig::IOSRewardedAdUnitId),
                      Field("IOSAppOpenAdUnitId", &AdsConfig::IOSAppOpenAdUnitId),
                      Field("SecondsToRetryAdRequests", &AdsConfig::SecondsToRetryAdRequests, AtLeast{0}),
                      Field("MinimumSecondsBeforeFirstInterstitial", &AdsConfig::MinimumSecondsBeforeFirstInterstitial, AtLeast{0}),
                      Field("MinimumSecondsBetweenInterstitials", &AdsConfig::MinimumSecondsBetweenInterstitials, AtLeast{0}),
                      Field("MinimumSecondsBetweenAppOpenAds", &AdsConfig::MinimumSecondsBetweenAppOpenAds, AtLeast{0}),
                      Field("EnableRewardedVideos", &AdsConfig::EnableRewardedVideos),
                      Field("AutoShowBanner", &AdsConfig::AutoShowBanner),
                      Field("EnableAppOpenAdImplementation", &AdsConfig::EnableAppOpenAdImplementation),
                      Field("ShowAppOpenAdWhenOpeningApp", &AdsConfig::ShowAppOpenAdWhenOpeningApp),
                      Field("AppScreenOrientation", &AdsConfig::AppScreenOrientation),
                      Field("UseDebugAdUnits", &AdsConfig::UseDebugAdUnits),
                      Field("DebugAdmobConsent", &AdsConfig::DebugAdmobConsent),
                      Field("DebugAdmobConsentDeviceIDs", &AdsConfig::DebugAdmobConsentDeviceIDs)};
  }
};

}  // namespace Orvane::Base::Ads

namespace Orvane::Base::Shared::Config {

// A specialisation has to be declared in a namespace enclosing its primary template, which is why
// the ads namespace is closed first. It must also be visible before the first use that would
// instantiate the template for this enum.
template <>
struct ConfigEnum<Sdk::Ads::AdPosition> {
  using P = Sdk::Ads::AdPosition;
  // The array's size is deduced from its entries, so adding one needs no count. The text is
  // independent of the enumerator's spelling: "TopLeft" stands for P::TopLeft only because this
  // entry pairs them.
  static constexpr std::array Names{
      EnumName{"Top", P::Top},           EnumName{"Bottom", P::Bottom},         EnumName{"TopLeft", P::TopLeft},
      EnumName{"TopRight", P::TopRight}, EnumName{"BottomLeft", P::BottomLeft}, EnumName{"BottomRight", P::BottomRight},
      EnumName{"Center", P::Center}};
};

template <>
struct ConfigEnum<Ads::ScreenOrientation> {
  using O = Ads::ScreenOrientation;
  // Lists all five enumerators of ScreenOrientation; one added to the enum needs a line here to
  // have a name.
  static constexpr std::array Names{
      EnumName{"Portrait", O::Portrait}, EnumName{"PortraitUpsideDown", O::PortraitUpsideDown},
      EnumName{"LandscapeLeft", O::LandscapeLeft}, EnumName{"LandscapeRight", O::LandscapeRight},
      EnumName{"AutoRotation", O::AutoRotation}};
};

}  // namespace Orvane::Base::Shared::Config
