#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/consent/consent.h"

namespace Sdk::Consent {

// Test double of the consent SDK: calls are recorded as readable lines, the flags are the test's to
// set, and each asynchronous call waits until the test answers it. Main thread only.
class FakeConsent final : public IConsent {
 public:
  enum class Operation { Update, ConsentForm, PrivacyOptionsForm };

  void Update(const ConsentRequestParameters& parameters, FormCallback onUpdated) override {
    std::string line = "Update(";
    if (const auto& debug = parameters.consentDebugSettings) {
      line += "debug geography " + std::to_string(static_cast<int>(debug->debugGeography)) + ", test devices";
      for (const auto& device : debug->testDeviceHashedIds) line += " " + device;
    } else {
      line += "default";
    }
    calls.push_back(line + ")");
    waiting_.emplace_back(Operation::Update, std::move(onUpdated));
  }
  bool CanRequestAds() const override { return canRequestAds; }
  PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override { return privacyOptions; }
  void Reset() override { calls.push_back("Reset"); }
  void LoadAndShowConsentFormIfRequired(FormCallback onDismissed) override {
    calls.push_back("LoadAndShowConsentFormIfRequired");
    waiting_.emplace_back(Operation::ConsentForm, std::move(onDismissed));
  }
  void ShowPrivacyOptionsForm(FormCallback onDismissed) override {
    calls.push_back("ShowPrivacyOptionsForm");
    waiting_.emplace_back(Operation::PrivacyOptionsForm, std::move(onDismissed));
  }

  // Answers the oldest waiting call of that kind; false if none waits.
  bool Answer(Operation operation, std::optional<FormError> error = std::nullopt) {
    for (auto entry = waiting_.begin(); entry != waiting_.end(); ++entry) {
      if (entry->first != operation) continue;
      const FormCallback callback = std::move(entry->second);
      waiting_.erase(entry);
      callback(std::move(error));
      return true;
    }
    return false;
  }

  bool canRequestAds = false;
  PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::Unknown;
  std::vector<std::string> calls;

 private:
  std::deque<std::pair<Operation, FormCallback>> waiting_;
};

}  // namespace Sdk::Consent
