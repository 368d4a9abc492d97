#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/consent/consent.h"
#include "platform/sdk/consent/consent_store.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::Consent {

// The desktop stand-in of the consent SDK, set up from the settings file "consent":
//   "geography"              "EEA" (the user must be asked) or "NotEEA" (the default)
//   "deviceHashedId"         this device's id among test devices (DefaultDeviceHashedId)
//   "privacyOptionsRequired" whether the privacy options entry is required; default true
//   "updateSeconds", "formSeconds"   how long an update and loading a form take; 0.3 and 0.2
//   "updateError", "formError", "privacyFormError"   {"code": 1, "message": "..."}: that step
//                            fails with it (it counts once it has a message)
// Debug settings in a request apply only when they list this device. The forms are drawn on the
// ads SDK's overlay layer (ShowConsentFormOverlay: "ConsentForm" and "PrivacyOptionsForm"); without
// one they fail. Accepting lets ads be requested; declining does not; the back key closes a form
// without a choice, which leaves everything as it was. The choice is stored
// (ConsentStore) and is what CanRequestAds answers at the next start, before any update. Answers
// come on the main thread, at their time on the frame clock.
class SimulatedConsent final : public IConsent, public std::enable_shared_from_this<SimulatedConsent> {
 public:
  static constexpr const char* SettingsName = "consent";
  // Among the test devices of the shipped ads configuration, so that consent debugging works here.
  static constexpr const char* DefaultDeviceHashedId = "6A7B1C2D3E4F5061728394A5B6C7D8E9";

  explicit SimulatedConsent(const Settings& settings);

  void Update(const ConsentRequestParameters& parameters, FormCallback onUpdated) override;
  bool CanRequestAds() const override;
  PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override { return privacyOptions_; }
  void Reset() override;
  void LoadAndShowConsentFormIfRequired(FormCallback onDismissed) override;
  void ShowPrivacyOptionsForm(FormCallback onDismissed) override;

 private:
  // Runs `step` on this SDK after `seconds` on the frame clock, if the SDK is still there.
  void After(double seconds, std::function<void(SimulatedConsent&)> step);
  void Store(StoredConsent consent);
  bool InEeaFor(const ConsentRequestParameters& parameters) const;
  void ShowForm(const char* objectName, const char* question, FormCallback onDismissed);

  bool inEea_;
  std::string deviceHashedId_;
  bool privacyOptionsRequired_;
  double updateSeconds_;
  double formSeconds_;
  std::optional<FormError> updateError_;
  std::optional<FormError> formError_;
  std::optional<FormError> privacyFormError_;

  StoredConsent stored_;
  bool mustAsk_ = false;
  PrivacyOptionsRequirementStatus privacyOptions_ = PrivacyOptionsRequirementStatus::Unknown;
};

}  // namespace Sdk::Consent
