#pragma once

#include <functional>
#include <string>

namespace Sdk::Consent {

enum class FormChoice { Accept, Decline, Back };

// A consent form on the ads SDK's overlay layer: an object named `objectName` covering the screen,
// with the question and the buttons "consentAcceptButton" and "consentDeclineButton". A press on
// either, or the back key, removes the form and answers what the user did; the first answer wins.
// False, and nothing shown, when there is no overlay layer. Main thread only.
bool ShowConsentFormOverlay(const std::string& objectName, const std::string& question,
                            std::function<void(FormChoice)> onChoice);

}  // namespace Sdk::Consent
