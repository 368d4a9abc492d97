#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/shared_instance.h"

// The consent-management SDK: what the user agreed to about ads, the consent form and the privacy
// options form. Calls and answers are on the main thread.
namespace Sdk::Consent {

// Where the SDK takes a test device to be, for trying the consent rules out.
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  // The debug settings apply only on these devices.
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> consentDebugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;

  std::string ToString() const { return "FormError(" + std::to_string(errorCode) + ": " + message + ")"; }
  bool operator==(const FormError&) const = default;
};

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

// Each answer carries the error, or nothing when all went well.
using FormCallback = std::function<void(std::optional<FormError>)>;

class IConsent {
 public:
  virtual ~IConsent() = default;

  // Learns whether the user must be asked, and whether a privacy options entry is required.
  virtual void Update(const ConsentRequestParameters& parameters, FormCallback onUpdated) = 0;
  // True once ads may be requested: consent was given, now or in an earlier session, or is not needed.
  virtual bool CanRequestAds() const = 0;
  // Unknown until an update has been answered.
  virtual PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const = 0;
  // Forgets the stored consent, as if the application had just been installed.
  virtual void Reset() = 0;
  // Shows the consent form when the user must be asked; answers once it is dismissed or was not needed.
  virtual void LoadAndShowConsentFormIfRequired(FormCallback onDismissed) = 0;
  // Shows the form in which the user reviews the choice; answers once it is dismissed.
  virtual void ShowPrivacyOptionsForm(FormCallback onDismissed) = 0;
};

// The SDK; the simulation unless a test put a double in its place.
SharedInstance<IConsent>& SharedConsent();

}  // namespace Sdk::Consent
