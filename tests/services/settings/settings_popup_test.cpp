/*
 * Drives the settings popup and its button as the scene builders make them, with a fake privacy
 * service in the container. The button handler polls that service about every two seconds and
 * shows the button once privacy options are required. Opening the popup asks again to decide on
 * the privacy option, and closing plays an animation before the popup hides. Time passes only
 * through the frame stepper, so the tests count frames rather than wait.
 */
#include "src/services/settings/settings_popup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scene/settings_popup.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/settings/settings_button_handler.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Base::Settings::Delivery {
namespace {

using Utils::DependencyManager;

class FakePrivacySettings final : public Ads::Public::IAdsPrivacySettings {
 public:
  bool HasToShowPrivacyButton() override {
    // Counting the calls lets the tests tell a repeated poll from a remembered answer.
    ++questions;
    return required;
  }
  void ShowAdsPrivacyOptions() override { ++shown; }

  bool required = false;
  int questions = 0;
  int shown = 0;
};

// The popup and its button as the scene builders make them, on frames of 0.1 s.
class SettingsPopupTest : public ::testing::Test {
 protected:
  SettingsPopupTest() {
    DependencyManager::Clear();
    // Registered before the popup and the button are built, so that they can resolve it from their
    // first use on.
    DependencyManager::Register<Ads::Public::IAdsPrivacySettings>(
        std::shared_ptr<Ads::Public::IAdsPrivacySettings>(privacy));
    auto& canvas = frames.application().scene().CreateRoot("canvas");
    canvas.AddComponent<Engine::UI::Canvas>();
    popup = Tabula::App::BuildSettingsPopup(canvas);
    handler = Tabula::App::BuildSettingsButton(canvas, {0.0f, 0.0f}, {300.0f, 150.0f}, popup);
  }
  ~SettingsPopupTest() override { DependencyManager::Clear(); }

  // Searches inactive objects as well, so a hidden object is found and reported as not shown,
  // while a misspelt name throws.
  Engine::GameObject& Named(const std::string& name) {
    for (auto* object : frames.application().scene().AllObjects())
      if (object->name() == name) return *object;
    throw std::runtime_error("no " + name);
  }
  bool Shown(const std::string& name) { return Named(name).activeInHierarchy(); }
  // Raises the event directly, without a pointer or a visibility check, so even a hidden button
  // can be pressed.
  void Click(const std::string& name) { Named(name).GetComponent<Engine::UI::Button>()->onClick.Raise(); }
  // Ten frames make a second; adding 0.5 rounds to the nearest frame, so 1.3 seconds is 13 frames
  // even if the product falls just short.
  void Seconds(double seconds) { frames.Frames(static_cast<int>(seconds * 10 + 0.5)); }

  // Once the popup is initialised and the privacy options are known to be required.
  void OpenWithPrivacyOptions() {
    privacy->required = true;
    // Two seconds cover one full polling interval, whatever its phase.
    Seconds(2.0);
    Click("settingsButton");
    ASSERT_TRUE(Shown("SettingsPopup"));
  }

  Orvane::Testing::FrameStepper frames{0.1f};
  std::shared_ptr<FakePrivacySettings> privacy = std::make_shared<FakePrivacySettings>();
  std::shared_ptr<SettingsPopup> popup;
  std::shared_ptr<SettingsButtonHandler> handler;
};

TEST_F(SettingsPopupTest, BeforeThePopupKnowsThePrivacySettingsTheButtonIsHiddenAndNothingIsAsked) {
  privacy->required = true;
  EXPECT_FALSE(Shown("settingsButton"));
  EXPECT_EQ(privacy->questions, 0);
  frames.Frames(1);
  EXPECT_FALSE(Shown("SettingsPopup"));
}

TEST_F(SettingsPopupTest, TheButtonAppearsWithinTwoSecondsOfThePrivacyOptionsBecomingRequiredAskingEachTime) {
  frames.Frames(1);
  const int questionsAtStart = privacy->questions;
  Seconds(0.5);
  privacy->required = true;
  Seconds(1.3);
  // 0.5 + 1.3 = 1.8 seconds have passed since the start, short of the poll at 2.0 that the next
  // step reaches.
  EXPECT_FALSE(Shown("settingsButton"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("settingsButton"));
  Seconds(4.0);
  // 6 seconds in total hold three polls, at about 2, 4 and 6 seconds; they go on after the button
  // has appeared.
  EXPECT_EQ(privacy->questions - questionsAtStart, 3);
}

TEST_F(SettingsPopupTest, TheRefreshStopsWhileTheHandlerIsInactiveAndResumesAtOnce) {
  frames.Frames(1);
  handler->gameObject()->SetActive(false);
  const int questions = privacy->questions;
  privacy->required = true;
  // Longer than two polling intervals, so a refresh that kept running would raise the count.
  Seconds(5.0);
  EXPECT_EQ(privacy->questions, questions);
  handler->gameObject()->SetActive(true);
  // No frame is run in between: activating the handler polls immediately.
  EXPECT_TRUE(Shown("settingsButton"));
}

TEST_F(SettingsPopupTest, OpeningShowsThePrivacyOptionOnlyWhenAvailableAndItKeepsThePopupOpen) {
  Seconds(0.5);
  Click("settingsButton");
  EXPECT_TRUE(Shown("SettingsPopup"));
  EXPECT_FALSE(Shown("adsPrivacyButton"));
  // Hides the popup directly, skipping the closing animation.
  popup->gameObject()->SetActive(false);

  privacy->required = true;
  // No frame has passed since the requirement changed, so the option can only appear because
  // opening asks afresh.
  Click("settingsButton");
  EXPECT_TRUE(Shown("adsPrivacyButton"));
  Click("adsPrivacyButton");
  EXPECT_EQ(privacy->shown, 1);
  EXPECT_TRUE(Shown("SettingsPopup"));
}

TEST_F(SettingsPopupTest, ClosingPlaysTheAnimationAndHidesAtTheFirstStateMachineExitEvenWhenPressedTwice) {
  for (const char* closeButton : {"closeButton", "background"}) {
    SCOPED_TRACE(closeButton);
    OpenWithPrivacyOptions();
    Click(closeButton);
    frames.Frames(1);
    EXPECT_EQ(popup->gameObject()->GetComponent<Engine::UI::Animator>()->currentStateName(), "Closing");
    // The second press lands while the closing animation is playing and must neither hide the
    // popup early nor leave a closing request behind.
    Click(closeButton);
    EXPECT_TRUE(Shown("SettingsPopup"));
    // The length of the animation in frames of 0.1 seconds, plus one for the exit to take effect.
    frames.Frames(static_cast<int>(Tabula::App::SettingsClosingSeconds * 10) + 1);
    EXPECT_FALSE(Shown("SettingsPopup"));
  }
  // Opened again, it stays open: nothing left over from the double press closes it.
  Click("settingsButton");
  Seconds(1.0);
  EXPECT_TRUE(Shown("SettingsPopup"));
}

}  // namespace
}  // namespace Orvane::Base::Settings::Delivery
