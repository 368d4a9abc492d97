#pragma once

#include <functional>
#include <string>

namespace Sdk::Consent {

// A consent form on the ads SDK's overlay layer: an object named `objectName` covering the screen,
// with the question and the buttons "consentAcceptButton" and "consentDeclineButton". A press on
// either removes the form and answers whether the user accepted. False, and nothing shown, when
// there is no overlay layer. Main thread only.
bool ShowConsentFormOverlay(const std::string& objectName, const std::string& question,
                            std::function<void(bool accepted)> onChoice);

}  // namespace Sdk::Consent
