/*
 * Drives the ad policy through fake ads, consent and metrics on a clock set by hand, and checks
 * the calls and events it makes. Consent comes first: once ads may be requested, the policy
 * initialises them and requests each enabled format, and a failed load is retried after a delay. A
 * full-screen ad that has closed is replaced by a new request. Attempts to show are held back by
 * timing gaps, and their outcome is read from the ads journal and the event names. Load and
 * consent answers come when a test gives them, so their order is part of each case.
 */
#include "src/ads/domain/auto_request_ads_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ads/ad_policy_fixture.h"

namespace Orvane::Base::Ads::Testing {
namespace {

using Engine::LogLevel;
using Metrics::Public::MetricProperties;
using Sdk::Consent::FakeConsent;
using Sdk::Consent::FormError;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AutoRequestAdsServiceTest : public AdPolicyFixture {
 protected:
  // The policy started with ads initialised and every format's first load answered.
  void StartLoaded(const AdsConfig& config = WithAppOpenAds()) {
    Start(config);
    for (Format format : {Format::Banner, Format::Interstitial, Format::AppOpen}) ads->Load(format);
    // Start-up calls and events are dropped, so a test can compare the whole journal and event
    // list with what it did itself.
    ads->journal.clear();
    metrics->calls.clear();
  }
};

// Consent

TEST_F(AutoRequestAdsServiceTest, ConsentObtainedThroughTheFormInitialisesTheAdsWithTheirLogLines) {
  Start(AdsConfig(), /*canRequestAds=*/false);
  EXPECT_THAT(consent->calls, ElementsAre("Update(default)"));
  EXPECT_THAT(ads->journal, IsEmpty());

  ASSERT_TRUE(consent->Answer(FakeConsent::Operation::Update));
  EXPECT_THAT(consent->calls, ElementsAre("Update(default)", "LoadAndShowConsentFormIfRequired"));
  // Set before the form is answered, because the policy asks again in that answer and starts the
  // ads from there.
  consent->canRequestAds = true;
  ASSERT_TRUE(consent->Answer(FakeConsent::Operation::ConsentForm));

  EXPECT_THAT(log.Messages(LogLevel::Info),
              ElementsAre("[Ads] RequestConsent...", "[Ads] During init, CanRequestAds? False",
                          "[Ads] OnConsentInfoUpdated, error? False",
                          "[Ads] ... LoadAndShowConsentFormIfRequired, error? False",
                          "[Ads] ... LoadAndShowConsentFormIfRequired, CanRequestAds? True"));
  EXPECT_THAT(ads->journal, ElementsAre("InitializeSDK", "RequestBanner", "RequestInterstitial"));
}

TEST_F(AutoRequestAdsServiceTest, AConsentErrorIsLoggedAndLeavesTheAdsUninitialised) {
  struct Case {
    const char* name;
    bool failUpdate;
    const char* infoLine;
  };
  for (const Case& step : {Case{"update", true, "[Ads] OnConsentInfoUpdated, error? True"},
                           Case{"form", false, "[Ads] ... LoadAndShowConsentFormIfRequired, error? True"}}) {
    SCOPED_TRACE(step.name);
    log.Clear();
    ads->journal.clear();
    Start(AdsConfig(), /*canRequestAds=*/false);
    const FormError error{5, "Form unavailable"};
    if (step.failUpdate) {
      consent->Answer(FakeConsent::Operation::Update, error);
    } else {
      consent->Answer(FakeConsent::Operation::Update);
      // Ads are allowed here, so it is the error alone that keeps them from being initialised.
      consent->canRequestAds = true;
      consent->Answer(FakeConsent::Operation::ConsentForm, error);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, step.infoLine));
    // Each failure is logged twice, once as the whole error and once as its code and message.
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ElementsAre("FormError(5: Form unavailable)", "Error code: 5 - Message: Form unavailable"));
    EXPECT_EQ(ads->Count("InitializeSDK"), 0);
  }
}

TEST_F(AutoRequestAdsServiceTest, ConsentGivenInAnEarlierRunInitialisesTheAdsOnceDuringConstruction) {
  Start();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] During init, CanRequestAds? True"));
  EXPECT_EQ(ads->Count("InitializeSDK"), 1);

  // The consent flow still runs to its end after the early start, and must not initialise or
  // request a second time.
  consent->Answer(FakeConsent::Operation::Update);
  consent->Answer(FakeConsent::Operation::ConsentForm);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] ... LoadAndShowConsentFormIfRequired, CanRequestAds? True"));
  EXPECT_EQ(ads->Count("InitializeSDK"), 1);
  EXPECT_EQ(ads->Count("RequestBanner"), 1);
}

TEST_F(AutoRequestAdsServiceTest, ConsentDebuggingResetsTheConsentAndAsksAsATestDeviceInTheEea) {
  AdsConfig config;
  config.DebugAdmobConsent = true;
  config.DebugAdmobConsentDeviceIDs = {"DEVICE-A", "DEVICE-B"};
  Start(config, /*canRequestAds=*/false);
  // The reset comes first, so the update starts without the consent stored earlier.
  EXPECT_THAT(consent->calls, ElementsAre("Reset", "Update(debug geography 1, test devices DEVICE-A DEVICE-B)"));
}

// Request loops

TEST_F(AutoRequestAdsServiceTest, InitialisingRequestsEachEnabledFormatInOrder) {
  AdsConfig config = WithAppOpenAds();
  config.EnableRewardedVideos = true;
  Start(config);
  EXPECT_THAT(ads->journal, ElementsAre("InitializeSDK", "RequestBanner", "RequestInterstitial", "RequestRewarded",
                                        "RequestAppOpenAd"));
  EXPECT_THAT(Events(), ElementsAre("mon_banner_requested", "mon_interstitial_requested", "mon_rewardedvideo_requested",
                                    "mon_appopenad_requested"));
}

TEST_F(AutoRequestAdsServiceTest, AFailedLoadReportsTheErrorAndIsRequestedAgainAfterTheRetryDelayEveryTime) {
  struct Case {
    Format format;
    const char* request;
    const char* requested;
    const char* failed;
  };
  AdsConfig config = WithAppOpenAds();
  config.EnableRewardedVideos = true;
  // The policy is started once for all formats, so each retry loop also runs while the other
  // formats wait.
  Start(config);
  for (const Case& loop :
       {Case{Format::Banner, "RequestBanner", "mon_banner_requested", "mon_banner_load_failed"},
        Case{Format::Interstitial, "RequestInterstitial", "mon_interstitial_requested", "mon_interstitial_load_failed"},
        Case{Format::Rewarded, "RequestRewarded", "mon_rewardedvideo_requested", "mon_rewardedvideo_load_failed"},
        Case{Format::AppOpen, "RequestAppOpenAd", "mon_appopenad_requested", "mon_appopenad_load_failed"}}) {
    SCOPED_TRACE(loop.request);
    for (int attempt = 1; attempt <= 2; ++attempt) {
      metrics->calls.clear();
      ads->FailLoad(loop.format, "No fill.");
      ASSERT_EQ(metrics->calls.size(), 1u);
      EXPECT_EQ(metrics->calls[0].arguments.front(), loop.failed);
      EXPECT_EQ(metrics->calls[0].properties, (MetricProperties{{"error", std::string("No fill.")}}));
      // The retry is due 3.0 s after the failure: at 2.875 the count is still the attempt number,
      // at 3.0 it is one more. In the second attempt that is 2 and then 3, as the first request
      // counts too.
      time.RunFor(2.875);
      EXPECT_EQ(ads->Count(loop.request), attempt);
      time.RunFor(0.125);
      EXPECT_EQ(ads->Count(loop.request), attempt + 1);
      EXPECT_EQ(EventCount(loop.requested), 1);
    }
  }
}

TEST_F(AutoRequestAdsServiceTest, AServiceThatIsGoneLeavesNoRetryNoLoadAnswerAndNoConsentStepBehind) {
  Start();
  ads->FailLoad(Format::Banner, "No fill.");
  // Three things are pending at this point: the banner retry, the interstitial load and the
  // consent update. None may reach the destroyed policy.
  service.reset();
  ads->journal.clear();
  metrics->calls.clear();

  time.RunFor(3.0);
  ads->Load(Format::Interstitial);
  consent->Answer(FakeConsent::Operation::Update);
  EXPECT_THAT(ads->journal, IsEmpty());
  EXPECT_THAT(metrics->calls, IsEmpty());
  EXPECT_THAT(consent->calls, ElementsAre("Update(default)"));
}

// Banner

TEST_F(AutoRequestAdsServiceTest, ALoadedBannerFollowsTheVisibilityAskedForLast) {
  AdsConfig config;
  config.AutoShowBanner = false;
  Start(config);
  ads->Load(Format::Banner);
  EXPECT_EQ(ads->journal.back(), "HideBanner");
  service->ShowBanner();
  EXPECT_EQ(ads->journal.back(), "ShowBanner");

  service->HideBanner();
  // The banner is loaded anew after being hidden. The last HideBanner in the list comes from that
  // load, the one before RequestBanner from the direct call.
  ads->FailLoad(Format::Banner, "No fill.");
  time.RunFor(3.0);
  ads->Load(Format::Banner);
  EXPECT_THAT(ads->journal, ElementsAre("InitializeSDK", "RequestBanner", "RequestInterstitial", "HideBanner",
                                        "ShowBanner", "HideBanner", "RequestBanner", "HideBanner"));
}

// Interstitials

TEST_F(AutoRequestAdsServiceTest, TheFirstInterstitialWaitsStrictlyLongerThanTheMinimum) {
  StartLoaded();
  bool closed = false;
  // An attempt at 5.0 or exactly 7.0 is skipped and one at 7.1 goes through, so the minimum of 7 s
  // must be exceeded. A skipped attempt returns false and does not run the close callback.
  time.RunUntil(5.0);
  EXPECT_FALSE(service->TryToShowInterstitial([&closed] { closed = true; }, "share"));
  time.RunUntil(7.0);
  EXPECT_FALSE(service->TryToShowInterstitial([&closed] { closed = true; }, "share"));
  EXPECT_THAT(Events(), ElementsAre("mon_interstitial_skipped", "mon_interstitial_skipped"));
  EXPECT_FALSE(closed);

  time.RunUntil(7.1);
  EXPECT_TRUE(service->TryToShowInterstitial([&closed] { closed = true; }, "share"));
  EXPECT_THAT(ads->journal, ElementsAre("OnWillPauseApp(1.5)", "ShowInterstitial"));
  // The event waits for the ad to open; the accepted attempt alone reports nothing as shown.
  EXPECT_EQ(EventCount("mon_interstitial_showed"), 0);
  ads->Open(Format::Interstitial);
  ASSERT_EQ(metrics->calls.back().arguments.front(), "mon_interstitial_showed");
  EXPECT_EQ(metrics->calls.back().properties, (MetricProperties{{"placement", std::string("share")}}));
  EXPECT_FALSE(closed);
  ads->Close(Format::Interstitial);
  EXPECT_TRUE(closed);
  EXPECT_EQ(ads->journal.back(), "RequestInterstitial");
}

TEST_F(AutoRequestAdsServiceTest, AfterAnInterstitialClosesTheNextWaitsStrictlyLongerThanTheGap) {
  StartLoaded();
  time.RunUntil(8.0);
  ASSERT_TRUE(service->TryToShowInterstitial());
  time.RunUntil(10.0);
  ads->Close(Format::Interstitial);
  ads->Load(Format::Interstitial);

  // Closed at 10.0, the next may come after 17.0. Counted from the showing at 8.0, 17.0 would
  // already be 9 s and the attempt would pass.
  time.RunUntil(17.0);
  EXPECT_FALSE(service->TryToShowInterstitial());
  EXPECT_EQ(Events().back(), "mon_interstitial_skipped");
  time.RunUntil(17.1);
  EXPECT_TRUE(service->TryToShowInterstitial());
}

TEST_F(AutoRequestAdsServiceTest, AnInterstitialThatFailsToOpenClosesForItsCallerAndLoadsTheNext) {
  StartLoaded();
  time.RunUntil(8.0);
  int closed = 0;
  ASSERT_TRUE(service->TryToShowInterstitial([&closed] { ++closed; }, "app_quit"));
  ads->journal.clear();
  ads->FailToOpen(Format::Interstitial);
  EXPECT_EQ(closed, 1);
  const auto events = Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_THAT(std::vector(events.end() - 2, events.end()),
              ElementsAre("mon_interstitial_show_failed", "mon_interstitial_requested"));
  EXPECT_EQ(EventCount("mon_interstitial_showed"), 0);
  EXPECT_THAT(ads->journal, ElementsAre("RequestInterstitial"));

  ads->Load(Format::Interstitial);
  // The attempt failed at 8.0, so 15.0 is exactly 7 s later and too early, while 15.1 passes.
  time.RunUntil(15.0);
  EXPECT_FALSE(service->TryToShowInterstitial()) << "the gap counts from the failed attempt";
  time.RunUntil(15.1);
  EXPECT_TRUE(service->TryToShowInterstitial());
}

TEST_F(AutoRequestAdsServiceTest, AnInterstitialInTimeButNotLoadedFailsWithoutClosingAndOnlyWithMetrics) {
  Start();
  time.RunUntil(8.0);
  bool closed = false;
  // Asking leaves no event behind: the list still holds just the two start-up requests. The real
  // attempt further down adds the failure.
  EXPECT_FALSE(service->WouldShowInterstitial());
  EXPECT_FALSE(service->WouldShowInterstitial(false));
  EXPECT_THAT(Events(), ElementsAre("mon_banner_requested", "mon_interstitial_requested"));
  // False means the callback does not run, so a caller has to carry on by itself.
  EXPECT_FALSE(service->TryToShowInterstitial([&closed] { closed = true; }));
  EXPECT_EQ(Events().back(), "mon_interstitial_show_failed");
  EXPECT_FALSE(closed);
  EXPECT_EQ(ads->Count("ShowInterstitial"), 0);
}

TEST_F(AutoRequestAdsServiceTest, WaitingForConsentNothingIsRequestedAndAttemptsFindNothingLoaded) {
  Start(WithAppOpenAds(), /*canRequestAds=*/false);
  // Past the 7 s minimum, so the interstitial is refused for not being loaded and not for being
  // early. The app-open attempt leaves no event at all.
  time.RunUntil(8.0);
  EXPECT_FALSE(service->TryToShowInterstitial());
  service->TryToShowRewardedVideo([] {});
  service->TryToShowAppOpenAd(0.0f);
  EXPECT_THAT(Events(), ElementsAre("mon_interstitial_show_failed", "mon_rewardedvideo_show_failed"));
  EXPECT_THAT(ads->journal, IsEmpty());
}

// Rewarded videos

TEST_F(AutoRequestAdsServiceTest, ARewardedVideoReportsTheRewardBeforeTheCallerActsAndIsRequestedAgainAfterClosing) {
  AdsConfig config;
  config.EnableRewardedVideos = true;
  Start(config);
  int rewards = 0;
  // Nothing is loaded yet, so this callback is dropped; the final count of 1 comes from the second
  // attempt alone.
  service->TryToShowRewardedVideo([&rewards] { ++rewards; }, "bonus");
  EXPECT_EQ(Events().back(), "mon_rewardedvideo_show_failed");

  ads->Load(Format::Rewarded);
  metrics->calls.clear();
  service->TryToShowRewardedVideo(
      [this, &rewards] {
        // Checked inside the callback, since only there can it be seen that the event was recorded
        // before the caller acted.
        EXPECT_EQ(Events().back(), "mon_rewardedvideo_reward");
        ++rewards;
      },
      "bonus");
  EXPECT_THAT(std::vector(ads->journal.end() - 2, ads->journal.end()),
              ElementsAre("OnWillPauseApp(1.5)", "ShowRewarded"));
  ads->Open(Format::Rewarded);
  ads->Reward();
  ads->Close(Format::Rewarded);
  EXPECT_EQ(rewards, 1);
  EXPECT_THAT(Events(),
              ElementsAre("mon_rewardedvideo_showed", "mon_rewardedvideo_reward", "mon_rewardedvideo_requested"));
  EXPECT_EQ(metrics->calls[0].properties, (MetricProperties{{"placement", std::string("bonus")}}));
}

// App-open ads

TEST_F(AutoRequestAdsServiceTest, TheFirstAppOpenAdIsNeverTooEarlyAndTheNextWaitsStrictlyLongerThanTheGap) {
  StartLoaded();
  // The first ad is allowed at 0.5 s. The next is measured from the close at 2.0: 17.0 is exactly
  // 15 s later and skipped, 17.1 passes. Measured from the showing at 0.5, 17.0 would be 16.5 s
  // and pass.
  time.RunUntil(0.5);
  service->TryToShowAppOpenAd(0.0f);
  EXPECT_THAT(ads->journal, ElementsAre("OnWillPauseApp(1)", "ShowAppOpenAd"));
  ads->Open(Format::AppOpen);
  time.RunUntil(2.0);
  ads->Close(Format::AppOpen);
  EXPECT_THAT(Events(), ElementsAre("mon_appopenad_showed", "mon_appopenad_requested"));
  ads->Load(Format::AppOpen);

  time.RunUntil(17.0);
  service->TryToShowAppOpenAd(0.0f);
  EXPECT_EQ(Events().back(), "mon_appopenad_skipped");
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 1);
  time.RunUntil(17.1);
  service->TryToShowAppOpenAd(0.0f);
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 2);
}

TEST_F(AutoRequestAdsServiceTest, OnARealReturnOnlyAnAdReadyAtThatMomentIsShown) {
  Start(WithAppOpenAds());
  // No ad is loaded at this return, and the one that loads a second later must not be shown for
  // it. The second return finds that ad ready.
  LeaveAndReturn();
  time.RunFor(1.0);
  ads->Load(Format::AppOpen);
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 0);

  LeaveAndReturn();
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 1);
}

TEST_F(AutoRequestAdsServiceTest, OnARealReturnAnExpiredAdIsNotShownAndANewOneIsRequested) {
  StartLoaded();
  // The load was answered, but the ad now counts as expired. The exact lists show that it is
  // replaced without a pause announcement, a skip or a show.
  ads->appOpenExpired = true;
  LeaveAndReturn();
  EXPECT_THAT(ads->journal, ElementsAre("RequestAppOpenAd"));
  EXPECT_THAT(Events(), ElementsAre("mon_appopenad_requested"));
}

TEST_F(AutoRequestAdsServiceTest, AnAdThatFailsToOpenEndsTheAttemptIsReplacedAndKeepsTheStampOfTheAttempt) {
  StartLoaded();
  time.RunUntil(1.0);
  service->TryToShowAppOpenAd(3.0f);
  time.RunUntil(1.5);
  ads->FailToOpen(Format::AppOpen);
  EXPECT_THAT(Events(), ElementsAre("mon_appopenad_show_failed", "mon_appopenad_requested"));

  ads->Load(Format::AppOpen);  // the attempt is over: a new ad waits for the next one
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 1);
  // The stamp stays at the attempt of 1.0 and does not move to the failure at 1.5: 16.0 is exactly
  // 15 s later and skipped, 16.125 passes. From 1.5 it would be only 14.625 s and too early.
  time.RunUntil(16.0);
  service->TryToShowAppOpenAd(0.0f);
  EXPECT_EQ(Events().back(), "mon_appopenad_skipped");
  time.RunUntil(16.125);
  service->TryToShowAppOpenAd(0.0f);
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 2);
}

TEST_F(AutoRequestAdsServiceTest, TheFocusGainThatEndsAnAnnouncedInterstitialStartsNoAppOpenAd) {
  StartLoaded();
  time.RunUntil(8.0);
  // Showing the interstitial announces a pause, and the focus gain after it is taken as the end of
  // that pause, not as a return by the user.
  ASSERT_TRUE(service->TryToShowInterstitial());
  Engine::Application::SetFocus(false);
  time.RunFor(1.0);
  Engine::Application::SetFocus(true);
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 0);
  // Not even a skip is reported, so no attempt was made; a first app-open ad would not have been
  // held back by the gap.
  EXPECT_EQ(EventCount("mon_appopenad_skipped"), 0);

  time.RunFor(1.0);
  // The announcement covers one focus gain, so this return counts again.
  LeaveAndReturn();
  EXPECT_EQ(ads->Count("ShowAppOpenAd"), 1);
}

TEST_F(AutoRequestAdsServiceTest, WithoutAppOpenAdsAReturnTriesNothing) {
  Start();
  LeaveAndReturn();
  EXPECT_THAT(ads->journal, ElementsAre("InitializeSDK", "RequestBanner", "RequestInterstitial"));
}

// Privacy options

TEST_F(AutoRequestAdsServiceTest, ThePrivacyButtonFollowsTheConsentRequirementAndLogsEachAnswer) {
  Start();
  log.Clear();
  EXPECT_FALSE(service->HasToShowPrivacyButton());
  // The status changes between calls without the policy being told, so each call has to read it
  // afresh.
  consent->privacyOptions = Sdk::Consent::PrivacyOptionsRequirementStatus::Required;
  EXPECT_TRUE(service->HasToShowPrivacyButton());
  EXPECT_TRUE(service->HasToShowPrivacyButton());
  EXPECT_THAT(log.Messages(LogLevel::Info),
              ElementsAre("[Ads] HasToShowPrivacyButton? False", "[Ads] HasToShowPrivacyButton? True",
                          "[Ads] HasToShowPrivacyButton? True"));
}

TEST_F(AutoRequestAdsServiceTest, ThePrivacyFormOutcomeIsLoggedAndChangesNothingElse) {
  Start();
  ads->journal.clear();
  service->ShowAdsPrivacyOptions();
  consent->Answer(FakeConsent::Operation::PrivacyOptionsForm);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ads] Ads privacy form showed"));

  service->ShowAdsPrivacyOptions();
  consent->Answer(FakeConsent::Operation::PrivacyOptionsForm, FormError{7, "No form"});
  // The list holds the error of the second showing only, so the first one, which succeeded, logged
  // none.
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("[Ads] Error showing privacy options form with error: (7): No form"));
  EXPECT_THAT(ads->journal, IsEmpty());
}

}  // namespace
}  // namespace Orvane::Base::Ads::Testing
