#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/consent/consent.h"

namespace Orvane::Base::Ads::Domain {

// Asks the consent SDK whether ads may be requested, through the consent form when the user must
// be asked, and lets the ads through once they may: at once when consent was given in an earlier
// run, or when the form is dismissed with consent. Errors are logged and keep the gate shut. Main
// thread only; it must be held by a shared pointer, since the SDK answers later.
class ConsentGate final : public std::enable_shared_from_this<ConsentGate> {
 public:
  explicit ConsentGate(std::shared_ptr<Sdk::Consent::IConsent> consent);

  // Starts the request; `onAdsAllowed` runs once, the first time ads may be requested. Debugging
  // forgets the stored consent and asks as one of the test devices in the EEA.
  void Request(bool debugConsent, std::vector<std::string> debugConsentDeviceIds, std::function<void()> onAdsAllowed);

 private:
  void OnConsentInfoUpdated(const std::optional<Sdk::Consent::FormError>& error);
  void OnConsentFormDismissed(const std::optional<Sdk::Consent::FormError>& error);
  void AllowAds();

  std::shared_ptr<Sdk::Consent::IConsent> consent;
  std::function<void()> onAdsAllowed;
  bool allowed = false;
};

}  // namespace Orvane::Base::Ads::Domain
