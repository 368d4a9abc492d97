/*
 * Drives the focus service with simulated focus changes and quarter-second frames, and counts what
 * arrives on OnAppFocus. A focus gain is reported unless a registered pauser announced a pause
 * shortly before. Such an announcement holds for one gain or until its timeout, whichever comes
 * first.
 */
#include "src/frame/focus/app_focus_detection_service.h"

#include <gtest/gtest.h>

#include "tests/support/frame_stepper.h"

namespace Orvane::Base::Shared::Domain {
namespace {

class FakePauser final : public Public::IAppPauser {
 public:
  Engine::Event<float>& OnWillPauseApp() override { return onWillPauseApp; }
  void Announce(float seconds) { onWillPauseApp.Raise(seconds); }

 private:
  Engine::Event<float> onWillPauseApp;
};

// Frames of 0.25 s; each focus change happens between frames.
class AppFocusDetectionServiceTest : public ::testing::Test {
 protected:
  AppFocusDetectionServiceTest() : frames(0.25f) {
    service->Register(pauser);
    service->OnAppFocus().Subscribe([this](const Rx::Unit&) { ++returns; });
  }

  // Lets one frame pass between loss and gain, so each call also uses up 0.25 s of a running
  // timeout.
  void LoseAndRegainFocus() {
    Engine::Application::SetFocus(false);
    frames.Frames(1);
    Engine::Application::SetFocus(true);
  }

  Orvane::Testing::FrameStepper frames;
  std::shared_ptr<FakePauser> pauser = std::make_shared<FakePauser>();
  std::shared_ptr<AppFocusDetectionService> service = std::make_shared<AppFocusDetectionService>();
  int returns = 0;
};

TEST_F(AppFocusDetectionServiceTest, ReportsAFocusGainWithoutAnnouncement) {
  LoseAndRegainFocus();
  EXPECT_EQ(returns, 1);
  // Losing focus must not count, so the total stays at 1.
  Engine::Application::SetFocus(false);
  EXPECT_EQ(returns, 1);
}

TEST_F(AppFocusDetectionServiceTest, AnAnnouncedPauseSwallowsExactlyTheNextGain) {
  pauser->Announce(1.0f);
  LoseAndRegainFocus();
  EXPECT_EQ(returns, 0);
  LoseAndRegainFocus();
  EXPECT_EQ(returns, 1);
}

TEST_F(AppFocusDetectionServiceTest, AnAnnouncementRunsOutAfterItsTimeout) {
  pauser->Announce(1.0f);
  frames.Frames(3);
  LoseAndRegainFocus();  // 1 s after the announcement: the timer has fired on that frame
  EXPECT_EQ(returns, 1);
}

TEST_F(AppFocusDetectionServiceTest, ASecondAnnouncementRestartsTheTimeout) {
  pauser->Announce(0.5f);
  frames.Frames(1);
  pauser->Announce(1.0f);
  frames.Frames(2);  // the first timer would have run out here
  // The gain comes 0.75 s after the second announcement, inside its 1 s, but 1 s after the first,
  // whose 0.5 s are long over. Only a restarted timer still swallows it.
  LoseAndRegainFocus();
  EXPECT_EQ(returns, 0);
}

}  // namespace
}  // namespace Orvane::Base::Shared::Domain
