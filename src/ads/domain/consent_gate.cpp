/*
 * Runs the consent flow and calls back when ads may be requested. Request updates the consent
 * information; its answer leads to the form, and the form's dismissal to a check of CanRequestAds.
 * Request makes the same check right after starting the update, so two paths can reach AllowAds.
 */
#include "src/ads/domain/consent_gate.h"

#include <utility>

#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/frame/shared/while_alive.h"

namespace Orvane::Base::Ads::Domain {
namespace {

using Sdk::Consent::FormError;
using Shared::Infrastructure::WhileAlive;

void LogConsentError(const FormError& error) {
  Engine::Log::Error(error.ToString());
  Engine::Log::Error("Error code: " + Engine::ToText(error.errorCode) + " - Message: " + error.message);
}

}  // namespace

ConsentGate::ConsentGate(std::shared_ptr<Sdk::Consent::IConsent> consent) : consent(std::move(consent)) {}

void ConsentGate::Request(bool debugConsent, std::vector<std::string> debugConsentDeviceIds,
                          std::function<void()> onAdsAllowed) {
  // Stored first, because AllowAds may run before this method returns.
  this->onAdsAllowed = std::move(onAdsAllowed);
  Engine::Log::Info("[Ads] RequestConsent...");
  Sdk::Consent::ConsentRequestParameters parameters;
  if (debugConsent) {
    // The reset comes before the update, so the flow starts without stored consent.
    consent->Reset();
    parameters.consentDebugSettings =
        Sdk::Consent::ConsentDebugSettings{Sdk::Consent::DebugGeography::EEA, std::move(debugConsentDeviceIds)};
  }
  consent->Update(parameters, WhileAlive(*this, [](ConsentGate& gate, const std::optional<FormError>& error) {
                    gate.OnConsentInfoUpdated(error);
                  }));
  // This check doesn't wait for the form: a user who consented in an earlier run gets ads without
  // delay, even if the update fails later.
  const bool canRequestAds = consent->CanRequestAds();
  Engine::Log::Info("[Ads] During init, CanRequestAds? " + Engine::ToText(canRequestAds));
  if (canRequestAds) AllowAds();
}

void ConsentGate::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  Engine::Log::Info("[Ads] OnConsentInfoUpdated, error? " + Engine::ToText(error.has_value()));
  if (error) {
    LogConsentError(*error);
    return;
  }
  consent->LoadAndShowConsentFormIfRequired(
      WhileAlive(*this, [](ConsentGate& gate, const std::optional<FormError>& formError) {
        gate.OnConsentFormDismissed(formError);
      }));
}

void ConsentGate::OnConsentFormDismissed(const std::optional<FormError>& error) {
  Engine::Log::Info("[Ads] ... LoadAndShowConsentFormIfRequired, error? " + Engine::ToText(error.has_value()));
  if (error) {
    LogConsentError(*error);
    return;
  }
  const bool canRequestAds = consent->CanRequestAds();
  Engine::Log::Info("[Ads] ... LoadAndShowConsentFormIfRequired, CanRequestAds? " + Engine::ToText(canRequestAds));
  if (canRequestAds) AllowAds();
}

void ConsentGate::AllowAds() {
  // For a returning user Request opens the gate, and the form step may arrive here later and must
  // not start the ads again. The flag is set before the callback, so a nested call would return
  // too.
  if (allowed) return;
  allowed = true;
  onAdsAllowed();
}

}  // namespace Orvane::Base::Ads::Domain
