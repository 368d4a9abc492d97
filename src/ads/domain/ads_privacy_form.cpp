/*
 * Asks the consent SDK whether its privacy options form must be reachable, and shows that form on
 * demand.
 */
#include "src/ads/domain/ads_privacy_form.h"

#include <optional>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"

namespace Orvane::Base::Ads::Domain {

AdsPrivacyForm::AdsPrivacyForm(std::shared_ptr<Sdk::Consent::IConsent> consent) : consent(std::move(consent)) {}

bool AdsPrivacyForm::IsRequired() const {
  // The status is read from the SDK on each call and not cached, so the answer can change once the
  // consent information is updated. A status other than Required gives false.
  const bool required = consent->PrivacyOptionsRequirement() == Sdk::Consent::PrivacyOptionsRequirementStatus::Required;
  Engine::Log::Info("[Ads] HasToShowPrivacyButton? " + Engine::ToText(required));
  return required;
}

// The answer is only logged and touches nothing of the form, so it needs no guard.
void AdsPrivacyForm::Show() {
  consent->ShowPrivacyOptionsForm([](const std::optional<Sdk::Consent::FormError>& error) {
    // An empty error means success.
    if (!error) {
      Engine::Log::Info("[Ads] Ads privacy form showed");
      return;
    }
    Engine::Log::Error("[Ads] Error showing privacy options form with error: (" + Engine::ToText(error->errorCode) +
                       "): " + error->message);
  });
}

}  // namespace Orvane::Base::Ads::Domain
