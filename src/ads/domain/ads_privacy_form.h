#pragma once

#include <memory>

#include "platform/sdk/consent/consent.h"

namespace Orvane::Base::Ads::Domain {

// The consent SDK's privacy options form, through which the user reviews the ads consent. Each
// answer and the form's outcome are logged. Main thread only.
class AdsPrivacyForm final {
 public:
  explicit AdsPrivacyForm(std::shared_ptr<Sdk::Consent::IConsent> consent);

  // True when the consent SDK requires a way to reach the form.
  bool IsRequired() const;
  void Show();

 private:
  std::shared_ptr<Sdk::Consent::IConsent> consent;
};

}  // namespace Orvane::Base::Ads::Domain
