#pragma once

#include "src/utils/maybe/maybe.h"

namespace Orvane::Base::Ads::Domain {

// When a full-screen ad may show, by the engine's real-time clock. The first interstitial waits
// strictly longer than its minimum since the start, each later one strictly longer than the gap
// since the last stamp; the first app-open ad may show at any time, each later one strictly longer
// than its gap since the last stamp. A show is stamped when it is tried and again when it closes.
class ShowTiming final {
 public:
  struct Minimums {
    float secondsBeforeFirstInterstitial;
    float secondsBetweenInterstitials;
    float secondsBetweenAppOpenAds;
  };

  explicit ShowTiming(const Minimums& minimums);

  bool IsTimeForInterstitial() const;
  void StampInterstitial();
  bool IsTimeForAppOpenAd() const;
  void StampAppOpenAd();

 private:
  Minimums minimums;
  Utils::Maybe<float> lastInterstitialStamp;
  Utils::Maybe<float> lastAppOpenAdStamp;
};

}  // namespace Orvane::Base::Ads::Domain
