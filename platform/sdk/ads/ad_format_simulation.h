#pragma once

#include <optional>
#include <string>

#include "platform/sdk/ads/ad_types.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::Ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// How the simulation answers for one ad format, from that format's section of the settings:
//   "fill"              every load succeeds (true) or fails (false); default true
//   "failFirst"         the first N loads fail even when filling; default 0
//   "loadSeconds"       how long a load takes; default 1
//   "loadError"         {"code": 3, "message": "No fill."}: the error of a failed load
//   "paid"              {"currencyCode": "USD", "valueMicros": 1000}: what each impression earns
// and for the full-screen formats:
//   "showError"         {"code": 1, "message": "..."}: every show fails with it; default none
//   "failFirstShows"    the first N shows fail (with FailedShowError) even without a show error;
//                       default 0
//   "closeAfterSeconds" the ad closes by itself after this long; 0 (the default) waits for its
//                       close button
// and for rewarded ads:
//   "reward"            {"type": "coins", "amount": 10}: granted when the ad is closed
struct AdFormatBehaviour {
  static inline const AdError FailedShowError{0, "Internal error: the ad could not be shown."};

  bool fill = true;
  int failFirst = 0;
  double loadSeconds = 1.0;
  AdError loadError{3, "No fill."};
  AdValue paid{"USD", 1000};
  std::optional<AdError> showError;
  int failFirstShows = 0;
  double closeAfterSeconds = 0.0;
  Reward reward{"coins", 10};

  static AdFormatBehaviour Read(const Settings& section, AdFormat format);
};

// One format's behaviour and what it has answered so far. Main thread only.
class AdFormatSimulation {
 public:
  AdFormatSimulation(AdFormat format, AdFormatBehaviour behaviour)
      : format_(format), behaviour_(std::move(behaviour)) {}

  const AdFormatBehaviour& behaviour() const { return behaviour_; }
  // What the next load answers: nothing when it fills, else its error.
  std::optional<AdError> NextLoad();
  // What the next show of an ad of this format answers: nothing when it shows, else its error.
  std::optional<AdError> NextShow();
  // A response for the load just answered.
  ResponseInfo Response() const;
  // The name the ad is shown under ("interstitial", ...).
  std::string Title() const;
  // The name of the object that shows the ad on the overlay layer ("InterstitialAd", ...).
  std::string ObjectName() const;

 private:
  AdFormat format_;
  AdFormatBehaviour behaviour_;
  int loads_ = 0;
  int shows_ = 0;
};

}  // namespace Sdk::Ads
