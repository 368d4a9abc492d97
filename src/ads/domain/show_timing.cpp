/*
 * Compares the current real time with the last stamp plus a minimum gap, separately for
 * interstitials and app-open ads. An empty stamp means that none has been tried yet.
 */
#include "src/ads/domain/show_timing.h"

#include "platform/engine/core/time.h"
#include "src/utils/maybe/maybe_convertions.h"

namespace Orvane::Base::Ads::Domain {
namespace {

using Utils::MaybeConvertions;

float Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

}  // namespace

ShowTiming::ShowTiming(const Minimums& minimums) : minimums(minimums) {}

bool ShowTiming::IsTimeForInterstitial() const {
  // Once there is a stamp, the start delay no longer counts. With a gap of 60 and a stamp at 100,
  // exactly 160 is still too early.
  if (lastInterstitialStamp.HasValue())
    return lastInterstitialStamp.Value() + minimums.secondsBetweenInterstitials < Now();
  return Now() > minimums.secondsBeforeFirstInterstitial;
}

void ShowTiming::StampInterstitial() { lastInterstitialStamp = MaybeConvertions::ToMaybe(Now()); }

bool ShowTiming::IsTimeForAppOpenAd() const {
  return !lastAppOpenAdStamp.HasValue() || lastAppOpenAdStamp.Value() + minimums.secondsBetweenAppOpenAds < Now();
}

void ShowTiming::StampAppOpenAd() { lastAppOpenAdStamp = MaybeConvertions::ToMaybe(Now()); }

}  // namespace Orvane::Base::Ads::Domain
