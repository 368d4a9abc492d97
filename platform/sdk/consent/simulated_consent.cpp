/*
 * Plays the consent SDK from settings, a stored choice and timed answers. An update decides
 * whether the user must be asked and whether privacy options are required, and the two form calls
 * act on that result, so an update has to be answered before either can show a form. Delayed work
 * passes through After, and both forms share ShowForm, which records the choice before answering.
 * The stored consent is loaded at construction, so CanRequestAds has an answer before the first
 * update.
 */
#include "platform/sdk/consent/simulated_consent.h"

#include <algorithm>
#include <utility>

#include "platform/reactive/frame_scheduler.h"
#include "platform/sdk/consent/consent_form_overlay.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Consent {
namespace {

// Returns its argument so that the key check can run inside the initializer list, ahead of the
// first value read.
const Settings& Checked(const Settings& settings) {
  settings.CheckKeys({"geography", "deviceHashedId", "privacyOptionsRequired", "updateSeconds", "formSeconds",
                      "updateError", "formError", "privacyFormError"});
  return settings;
}

bool ReadInEea(const Settings& settings) {
  const std::string geography = settings.Get("geography", "NotEEA");
  if (geography != "EEA" && geography != "NotEEA")
    throw settings.MustBe("geography", "\"EEA\" or \"NotEEA\"");
  return geography == "EEA";
}

// The message decides: {"code": 5} alone means no error, while {"message": "offline"} gives an
// error with code 0.
std::optional<FormError> ReadError(const Settings& settings, const char* key) {
  const Settings section = settings.Section(key);
  section.CheckKeys({"code", "message"});
  const std::string message = section.Get("message", "");
  if (message.empty()) return std::nullopt;
  return FormError{section.Get("code", 0), message};
}

}  // namespace

SharedInstance<IConsent>& SharedConsent() {
  static SharedInstance<IConsent> consent(
      [] { return std::make_shared<SimulatedConsent>(Environment::LoadSettings(SimulatedConsent::SettingsName)); });
  return consent;
}

// Members are initialized in the order of their declaration, so inEea_ has to stay the first one
// for Checked to run before the other reads.
SimulatedConsent::SimulatedConsent(const Settings& settings)
    : inEea_(ReadInEea(Checked(settings))),
      deviceHashedId_(settings.Get("deviceHashedId", DefaultDeviceHashedId)),
      privacyOptionsRequired_(settings.Get("privacyOptionsRequired", true)),
      updateSeconds_(settings.Seconds("updateSeconds", 0.3)),
      formSeconds_(settings.Seconds("formSeconds", 0.2)),
      updateError_(ReadError(settings, "updateError")),
      formError_(ReadError(settings, "formError")),
      privacyFormError_(ReadError(settings, "privacyFormError")),
      stored_(ConsentStore::Load()) {}

// The scheduled task holds the SDK weakly. If the SDK is gone when the time comes, the step is
// dropped together with the callback inside it. The object must be owned by a shared_ptr, since
// otherwise the weak pointer is empty and no step runs.
void SimulatedConsent::After(double seconds, std::function<void(SimulatedConsent&)> step) {
  auto& scheduler = Rx::FrameScheduler::Instance();
  scheduler.ScheduleAt(scheduler.Now() + seconds, [weak = weak_from_this(), step = std::move(step)] {
    if (const auto self = weak.lock()) step(*self);
  });
}

void SimulatedConsent::Store(StoredConsent consent) {
  stored_ = consent;
  ConsentStore::Save(consent);
}

// The debug geography counts only if it is not Disabled and the request lists this device's id;
// otherwise the geography from the settings holds.
bool SimulatedConsent::InEeaFor(const ConsentRequestParameters& parameters) const {
  const auto& debug = parameters.consentDebugSettings;
  if (!debug || debug->debugGeography == DebugGeography::Disabled) return inEea_;
  const auto& devices = debug->testDeviceHashedIds;
  if (std::find(devices.begin(), devices.end(), deviceHashedId_) == devices.end()) return inEea_;
  return debug->debugGeography == DebugGeography::EEA;
}

void SimulatedConsent::Update(const ConsentRequestParameters& parameters, FormCallback onUpdated) {
  // Worked out now, because the parameters are a reference that may be gone when the delayed step
  // runs.
  const bool inEea = InEeaFor(parameters);
  After(updateSeconds_, [inEea, onUpdated = std::move(onUpdated)](SimulatedConsent& self) {
    // A failed update leaves the stored consent, mustAsk_ and the privacy status as they were.
    if (self.updateError_) {
      onUpdated(self.updateError_);
      return;
    }
    // Outside the EEA even an earlier Accepted or Declined is replaced by NotRequired. Inside it,
    // a stored NotRequired is forgotten, as it was no choice of the user's, while Accepted and
    // Declined are kept.
    if (!inEea) {
      self.Store(StoredConsent::NotRequired);
    } else if (self.stored_ == StoredConsent::NotRequired) {
      self.Store(StoredConsent::None);
    }
    // Must follow the stores above: a stored NotRequired inside the EEA has just become None, so
    // the user is asked.
    self.mustAsk_ = inEea && self.stored_ == StoredConsent::None;
    self.privacyOptions_ = self.privacyOptionsRequired_ ? PrivacyOptionsRequirementStatus::Required
                                                        : PrivacyOptionsRequirementStatus::NotRequired;
    onUpdated(std::nullopt);
  });
}

bool SimulatedConsent::CanRequestAds() const {
  return stored_ == StoredConsent::NotRequired || stored_ == StoredConsent::Accepted;
}

void SimulatedConsent::Reset() {
  Store(StoredConsent::None);
  mustAsk_ = false;
  privacyOptions_ = PrivacyOptionsRequirementStatus::Unknown;
}

// Before the first successful update mustAsk_ is false, so this answers without an error and shows
// no form. The decision is taken at the call, not when the form would appear.
void SimulatedConsent::LoadAndShowConsentFormIfRequired(FormCallback onDismissed) {
  if (!mustAsk_) {
    After(0.0, [onDismissed = std::move(onDismissed)](SimulatedConsent&) { onDismissed(std::nullopt); });
    return;
  }
  if (formError_) {
    After(formSeconds_,
          [onDismissed = std::move(onDismissed)](SimulatedConsent& self) { onDismissed(self.formError_); });
    return;
  }
  ShowForm("ConsentForm", "We and our partners would like to use your data to show you personalised ads.",
           std::move(onDismissed));
}

void SimulatedConsent::ShowPrivacyOptionsForm(FormCallback onDismissed) {
  std::optional<FormError> error = privacyFormError_;
  // An error from the settings takes precedence. Without one, calling before an update also ends
  // here, as the status is still Unknown.
  if (!error && privacyOptions_ != PrivacyOptionsRequirementStatus::Required)
    error = FormError{1, "Privacy options are not required."};
  if (error) {
    After(formSeconds_, [onDismissed = std::move(onDismissed), error](SimulatedConsent&) { onDismissed(error); });
    return;
  }
  ShowForm("PrivacyOptionsForm", "Review whether we may use your data to show you personalised ads.",
           std::move(onDismissed));
}

// The two strings are kept as bare pointers until the delay has passed, so callers must pass text
// that lives that long, such as literals.
void SimulatedConsent::ShowForm(const char* objectName, const char* question, FormCallback onDismissed) {
  After(formSeconds_, [objectName, question, onDismissed = std::move(onDismissed)](SimulatedConsent& self) {
    // onDismissed is copied into the overlay's callback because it is needed again below: when the
    // form cannot be shown, that callback does not run.
    const bool shown =
        ShowConsentFormOverlay(objectName, question, [weak = self.weak_from_this(), onDismissed](FormChoice choice) {
          // Backing out of the form answers nothing: the user is asked again at the next start.
          if (const auto alive = weak.lock(); alive && choice != FormChoice::Back) {
            // Stored before onDismissed runs, so the caller can read the new CanRequestAds from
            // within its callback.
            alive->Store(choice == FormChoice::Accept ? StoredConsent::Accepted : StoredConsent::Declined);
            alive->mustAsk_ = false;
          }
          onDismissed(std::nullopt);
        });
    if (!shown) onDismissed(FormError{2, "There is no screen to show the form on."});
  });
}

}  // namespace Sdk::Consent
