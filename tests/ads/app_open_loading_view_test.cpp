/*
 * Checks how long the launch cover stays up, with the real cover built into the scene and the
 * policy driven by fake ads. Starting the policy hands its ad shower to a callback that builds and
 * shows the cover. From then on the tests move the clock, answer loads and open or close ads, and
 * watch whether the cover's object is active. It goes at three seconds, or earlier when the ad
 * shown at launch closes.
 */
#include "src/ads/delivery/app_open_loading_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scene/launch_cover.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/canvas.h"
#include "tests/ads/ad_policy_fixture.h"

namespace Orvane::Base::Ads::Testing {
namespace {

class LaunchCoverTest : public AdPolicyFixture {
 protected:
  // Starts the policy with the cover at launch; ads are initialised at once.
  void StartWithCover() {
    AdsConfig config = WithAppOpenAds();
    config.ShowAppOpenAdWhenOpeningApp = true;
    Start(config, /*canRequestAds=*/true, [this](std::shared_ptr<Public::IAdShower> adShower) {
      cover = Tabula::App::BuildLaunchCover(time.application().scene());
      cover->Show(std::move(adShower));
    });
    // A failure here leaves only this helper, not the calling test.
    ASSERT_TRUE(cover);
  }

  bool CoverShown() const { return cover->gameObject()->activeSelf(); }

  std::shared_ptr<Delivery::AppOpenLoadingView> cover;
};

TEST_F(LaunchCoverTest, TheCoverIsAnOverlayAboveTheApplicationThatTakesThePointer) {
  StartWithCover();
  const auto& root = *cover->gameObject();
  EXPECT_EQ(root.name(), "AppOpenLoadingCanvas");
  EXPECT_EQ(root.GetComponent<Engine::UI::Canvas>()->sortingOrder(), Tabula::App::LaunchCoverSortingOrder);
  EXPECT_TRUE(CoverShown());
}

TEST_F(LaunchCoverTest, AnAdLoadingAfterTwoSecondsIsShownAndTheCoverGoesWhenItCloses) {
  StartWithCover();
  time.RunUntil(2.0);
  ads->Load(Format::AppOpen);
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 1);
  ads->Open(Format::AppOpen);
  time.RunUntil(2.5);
  EXPECT_TRUE(CoverShown());
  ads->Close(Format::AppOpen);
  EXPECT_FALSE(CoverShown());
}

TEST_F(LaunchCoverTest, AnAdLoadingAfterFourSecondsComesAfterTheCoverHasGoneAndIsNotShown) {
  StartWithCover();
  // With frames 0.125 s apart, this is the last one before the three seconds are up.
  time.RunUntil(2.875);
  EXPECT_TRUE(CoverShown());
  time.RunUntil(3.0);
  EXPECT_FALSE(CoverShown());
  time.RunUntil(4.0);
  ads->Load(Format::AppOpen);
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 0);
}

TEST_F(LaunchCoverTest, ARealReturnDuringTheLaunchAttemptEndsItButTheCoverStaysItsThreeSeconds) {
  StartWithCover();
  time.RunUntil(1.0);
  LeaveAndReturn();
  time.RunUntil(2.0);
  // The ad comes within the three seconds, so only the return can have kept it from being shown.
  ads->Load(Format::AppOpen);
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 0);
  EXPECT_TRUE(CoverShown());
  time.RunUntil(3.0);
  EXPECT_FALSE(CoverShown());
}

TEST_F(LaunchCoverTest, TheCoverNeverComesBack) {
  StartWithCover();
  time.RunUntil(3.0);
  ads->Load(Format::AppOpen);
  LeaveAndReturn();
  ads->Open(Format::AppOpen);
  ads->Close(Format::AppOpen);
  time.RunFor(5.0);
  EXPECT_FALSE(CoverShown());
  // The cover is hidden by now and still counts, so a second one would make two.
  EXPECT_EQ(time.application().scene().FindObjectsOfType<Delivery::AppOpenLoadingView>(true).size(), 1u);
}

}  // namespace
}  // namespace Orvane::Base::Ads::Testing
