/*
 * Checks the simulated consent flow: an update, then a form where one is required, then the stored
 * choice that decides whether ads may be requested. The choice is kept in the environment's data
 * folder, so a second instance stands for the next start of the app, and tests that need a clean
 * state call Reset first. Answers arrive as frames pass and are collected as text in the order
 * they come, while forms are found and clicked in the scene by name.
 */
#include "platform/sdk/consent/simulated_consent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/sdk/ads/overlay_layer.h"
#include "platform/sdk/sdk_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/frame_stepper.h"
#include "tests/support/scene_lookup.h"

namespace Sdk::Consent {
namespace {

using ::testing::ElementsAre;

class SimulatedConsentTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the scratch folder exists by now; stored
  // consent goes there and not into real data.
  SimulatedConsentTest() { Environment::Configure(data.Path(), {}); }
  ~SimulatedConsentTest() override { Environment::Reset(); }

  static std::shared_ptr<SimulatedConsent> Make(const char* json = "{}") {
    return std::make_shared<SimulatedConsent>(Settings("consent.json", nlohmann::json::parse(json)));
  }

  // Each answer as "ok" or the error's text.
  FormCallback Recording() {
    // Passed to several calls in a row, so answers shows both what came back and in which order.
    return [this](std::optional<FormError> error) { answers.push_back(error ? error->ToString() : "ok"); };
  }
  // A frame is a tenth of a second; adding 0.5 rounds to the nearest whole frame.
  void Seconds(double seconds) { frames.Frames(static_cast<int>(seconds * 10 + 0.5)); }

  Engine::GameObject* Find(const std::string& name) {
    return Orvane::Testing::FindActive(frames.application().scene(), name);
  }
  void Click(const std::string& name) {
    Orvane::Testing::ClickActive(frames.application().scene(), name);
    frames.Frames(1);
  }
  // Update, then the consent form, each answered.
  void UpdateAndAsk(IConsent& consent, const ConsentRequestParameters& parameters = {}) {
    // The form depends on what the update found, so the update gets half a second to answer before
    // the form is asked for.
    consent.Update(parameters, Recording());
    Seconds(0.5);
    consent.LoadAndShowConsentFormIfRequired(Recording());
    Seconds(0.5);
  }

  ScratchDir data;
  Orvane::Testing::FrameStepper frames{0.1f};
  std::shared_ptr<Ads::OverlayLayer> layer = Ads::OverlayLayer::Attach(frames.application().scene());
  std::vector<std::string> answers;
};

TEST_F(SimulatedConsentTest, OutsideTheEeaAdsMayBeRequestedOnceUpdatedAndNoFormShows) {
  const auto consent = Make(R"({"privacyOptionsRequired": false})");
  // Before the first update nothing is known, so ads are refused and the privacy status is
  // Unknown.
  EXPECT_FALSE(consent->CanRequestAds());
  EXPECT_EQ(consent->PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Unknown);
  UpdateAndAsk(*consent);
  EXPECT_THAT(answers, ElementsAre("ok", "ok"));
  EXPECT_TRUE(consent->CanRequestAds());
  EXPECT_EQ(consent->PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::NotRequired);
  EXPECT_EQ(Find("ConsentForm"), nullptr);
}

TEST_F(SimulatedConsentTest, InTheEeaTheFormAsksAndTheAnswerIsKeptForTheNextStart) {
  struct Case {
    const char* button;
    bool canRequestAds;
  };
  for (const Case& choice : {Case{"consentAcceptButton", true}, Case{"consentDeclineButton", false}}) {
    SCOPED_TRACE(choice.button);
    answers.clear();
    const auto consent = Make(R"({"geography": "EEA"})");
    // Both passes use the same data folder, and without this the choice stored by the first would
    // keep the form from showing in the second.
    consent->Reset();
    UpdateAndAsk(*consent);
    // Just the update has answered: the form's own answer waits for a button.
    EXPECT_THAT(answers, ElementsAre("ok"));
    ASSERT_NE(Find("ConsentForm"), nullptr);
    EXPECT_FALSE(consent->CanRequestAds());
    Click(choice.button);
    // Declining also answers "ok", since it is a choice and not an error; the difference shows in
    // CanRequestAds.
    EXPECT_THAT(answers, ElementsAre("ok", "ok"));
    EXPECT_EQ(Find("ConsentForm"), nullptr);
    EXPECT_EQ(consent->CanRequestAds(), choice.canRequestAds);
    EXPECT_EQ(consent->PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Required);

    const auto nextStart = Make(R"({"geography": "EEA"})");
    // Read before any update, so the result can come just from the stored choice.
    EXPECT_EQ(nextStart->CanRequestAds(), choice.canRequestAds);
    UpdateAndAsk(*nextStart);
    // A stored refusal counts as an answer as well, so the form does not ask again in either pass.
    EXPECT_EQ(Find("ConsentForm"), nullptr);
  }
}

TEST_F(SimulatedConsentTest, ResetForgetsTheStoredConsent) {
  const auto consent = Make();
  UpdateAndAsk(*consent);
  ASSERT_TRUE(consent->CanRequestAds());
  consent->Reset();
  EXPECT_FALSE(consent->CanRequestAds());
  EXPECT_EQ(consent->PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::Unknown);
  // A fresh instance shows that the stored choice is gone too, not just the state held in memory.
  EXPECT_FALSE(Make()->CanRequestAds());
}

TEST_F(SimulatedConsentTest, DebugGeographyAppliesOnlyOnAListedTestDevice) {
  struct Case {
    std::vector<std::string> devices;
    bool asked;
  };
  // The device's own id is MY-DEVICE. A list without it leaves the debug geography without effect
  // and no form shows; adding the id to the list brings the form up.
  for (const Case& test : {Case{{"OTHER-DEVICE"}, false}, Case{{"OTHER-DEVICE", "MY-DEVICE"}, true}}) {
    SCOPED_TRACE(test.asked);
    const auto consent = Make(R"({"deviceHashedId": "MY-DEVICE"})");
    consent->Reset();
    ConsentRequestParameters parameters;
    parameters.consentDebugSettings = ConsentDebugSettings{DebugGeography::EEA, test.devices};
    UpdateAndAsk(*consent, parameters);
    EXPECT_EQ(Find("ConsentForm") != nullptr, test.asked);
    if (test.asked) Click("consentDeclineButton");
  }
}

TEST_F(SimulatedConsentTest, TheFailingStepsAnswerWithTheirErrors) {
  struct Case {
    const char* settings;
    bool detachLayer;
    std::vector<std::string> answers;
  };
  // The entry that detaches the layer has to stay last, because the layer is not attached again
  // for later ones.
  const Case cases[] = {
      {R"({"geography": "EEA", "updateError": {"code": 5, "message": "Offline."}})",
       false,
       {"FormError(5: Offline.)", "ok"}},
      {R"({"geography": "EEA", "formError": {"code": 6, "message": "No form."}})",
       false,
       {"ok", "FormError(6: No form.)"}},
      {R"({"geography": "EEA"})", true, {"ok", "FormError(2: There is no screen to show the form on.)"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.settings);
    answers.clear();
    const auto consent = Make(test.settings);
    consent->Reset();
    if (test.detachLayer) {
      frames.application().scene().Destroy(*layer->gameObject());
      frames.Frames(1);
    }
    UpdateAndAsk(*consent);
    // After a failed update the second step answers "ok" without a form, even though the geography
    // is EEA; ads stay refused all the same.
    EXPECT_EQ(answers, test.answers);
    EXPECT_FALSE(consent->CanRequestAds());
  }
}

TEST_F(SimulatedConsentTest, ThePrivacyOptionsFormChangesTheChoiceWhereItIsRequired) {
  const auto consent = Make(R"({"geography": "EEA"})");
  consent->Reset();
  // No update has run since the reset, so the options are not required yet and the call answers
  // with an error.
  consent->ShowPrivacyOptionsForm(Recording());
  Seconds(0.5);
  EXPECT_THAT(answers, ElementsAre("FormError(1: Privacy options are not required.)"));

  UpdateAndAsk(*consent);
  Click("consentAcceptButton");
  ASSERT_TRUE(consent->CanRequestAds());
  consent->ShowPrivacyOptionsForm(Recording());
  Seconds(0.5);
  ASSERT_NE(Find("PrivacyOptionsForm"), nullptr);
  // The new choice replaces the stored acceptance, so ads that were allowed a moment ago are
  // refused.
  Click("consentDeclineButton");
  EXPECT_EQ(answers.back(), "ok");
  EXPECT_FALSE(consent->CanRequestAds());

  // Sets no geography, yet the call gets past the "not required" check and fails with the
  // configured error 8 instead of error 1.
  const auto failing = Make(R"({"privacyFormError": {"code": 8, "message": "Broken."}})");
  UpdateAndAsk(*failing);
  failing->ShowPrivacyOptionsForm(Recording());
  Seconds(0.5);
  EXPECT_EQ(answers.back(), "FormError(8: Broken.)");
}

TEST_F(SimulatedConsentTest, UnknownSettingsAreRefused) {
  // Covers an unknown key, an unknown value for a known key, and an unknown key inside an error;
  // all are refused when the instance is made, before any call.
  for (const char* settings :
       {R"({"region": "EEA"})", R"({"geography": "Mars"})", R"({"updateError": {"text": "x"}})"}) {
    SCOPED_TRACE(settings);
    EXPECT_THROW(Make(settings), SettingsException);
  }
}

}  // namespace
}  // namespace Sdk::Consent
