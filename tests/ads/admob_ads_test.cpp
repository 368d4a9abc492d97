/*
 * Drives the AdMob wrapper against a fake SDK and checks what it asks of the SDK and what it tells
 * its caller. Calls to the SDK are read from the fake's journal; diagnostic texts and callbacks
 * are gathered in one list, seen. A test requests a format, lets the fake answer or raise events,
 * and then runs frames, because the wrapper queues its answers and releases one per frame. Tests
 * that care about timing compare frame numbers, the others just the order of the texts.
 */
#include "src/ads/infrastructure/admob_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "platform/engine/core/time.h"
#include "platform/engine/system/log.h"
#include "platform/sdk/ads/fake_mobile_ads.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Base::Ads::Infrastructure {
namespace {

using Sdk::Ads::AdError;
using Sdk::Ads::AdPosition;
using Sdk::Ads::FakeAppOpenAd;
using Sdk::Ads::FakeInterstitialAd;
using Sdk::Ads::FakeMobileAds;
using Sdk::Ads::FakeRewardedAd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What reached the main thread, each entry with the frame it ran in.
struct Seen {
  std::int64_t frame;
  std::string what;
  // ElementsAre compares whole entries through this operator.
  bool operator==(const Seen&) const = default;
  // GoogleTest finds this by argument lookup and uses it to print entries when a match fails.
  friend void PrintTo(const Seen& seen, std::ostream* out) { *out << seen.frame << ":" << seen.what; }
};

class AdmobAdsTest : public ::testing::Test {
 protected:
  AdmobAdsTest() {
    // Member initialisers have run by now, so the fake SDK is already in the shared slot. Only
    // this wrapper's texts are noted; others built with Make are not subscribed.
    ads = Make(false);
    ads->OnCallback().Subscribe([this](const std::string& text) { Note(text); });
  }

  // The clock is passed as a function that reads utcNow on each call, so a test can age an ad
  // after the wrapper was built.
  std::shared_ptr<AdmobAds> Make(bool useDebugAdUnits) {
    return std::make_shared<AdmobAds>(useDebugAdUnits, "banner-unit", "interstitial-unit", "rewarded-unit",
                                      "app-open-unit", ScreenOrientation::Portrait, AdPosition::Bottom,
                                      [this] { return utcNow.load(); });
  }

  // The frame is read when the callback runs, not when it was handed over, which is what makes
  // delays visible.
  void Note(const std::string& what) { seen.push_back({Engine::Time::frameCount(), what}); }
  // The returned callback holds its own copy of the text but points at the fixture, so it must not
  // outlive it.
  std::function<void()> Noting(const std::string& what) {
    return [this, what] { Note(what); };
  }
  std::function<void(const std::string&)> NotingError(const std::string& what) {
    return [this, what](const std::string& error) { Note(what + "(" + error + ")"); };
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : seen) texts.push_back(entry.what);
    return texts;
  }
  // Runs frames until the queue is empty.
  void Drain() { frames.Frames(20); }

  Orvane::Testing::FrameStepper frames{0.1f};  // first: the frame loop resets whatever was scheduled before it
  std::shared_ptr<FakeMobileAds> sdk = std::make_shared<FakeMobileAds>();
  Sdk::ScopedInstance<Sdk::Ads::IMobileAds> sdkSlot{Sdk::Ads::SharedMobileAds(), sdk};
  // An arbitrary fixed start; only differences from it matter to the tests.
  std::atomic<std::chrono::system_clock::time_point> utcNow{std::chrono::system_clock::time_point{} +
                                                            std::chrono::hours(1000)};
  // Declared after utcNow and the SDK slot, so this reference is released before either is
  // destroyed.
  std::shared_ptr<AdmobAds> ads;
  std::vector<Seen> seen;
};

TEST_F(AdmobAdsTest, EachFormatLoadsItsAdUnitWithADefaultRequestAndSampleUnitsReplaceThemAll) {
  struct Case {
    bool useDebugAdUnits;
    std::vector<std::string> expected;
  };
  // The final 1 in the banner lines is AdPosition::Bottom. The second case expects banner2 because
  // both cases share one fake SDK, whose banner numbering goes on after the journal is cleared;
  // swapping the cases would change the names.
  const Case cases[] = {
      {false,
       {"CreateBannerView(banner-unit, 320x50, 1)", "banner1.LoadAd", "LoadInterstitialAd(interstitial-unit)",
        "LoadRewardedAd(rewarded-unit)", "LoadAppOpenAd(app-open-unit)"}},
      {true,
       {"CreateBannerView(ca-app-pub-3940256099942544/6300978111, 320x50, 1)", "banner2.LoadAd",
        "LoadInterstitialAd(ca-app-pub-3940256099942544/1033173712)",
        "LoadRewardedAd(ca-app-pub-3940256099942544/5224354917)",
        "LoadAppOpenAd(ca-app-pub-3940256099942544/9257395921)"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.useDebugAdUnits);
    sdk->journal->Clear();
    const auto wrapper = Make(test.useDebugAdUnits);
    // Empty callbacks are enough here, since no load is answered and only the outgoing calls are
    // compared.
    wrapper->RequestBanner({}, {});
    wrapper->RequestInterstitial({}, {});
    wrapper->RequestRewarded({}, {});
    wrapper->RequestAppOpenAd({}, {});
    EXPECT_EQ(sdk->journal->Lines(), test.expected);
  }
}

TEST_F(AdmobAdsTest, AFailedLoadPublishesItsTextFirstAndRunsTheCallbackOneFrameLater) {
  struct Case {
    const char* name;
    // Gives the three request methods one signature, so that a single loop can test them all.
    std::function<void(AdmobAds&, std::function<void()>, std::function<void(const std::string&)>)> request;
    std::function<void(FakeMobileAds&, AdError)> fail;
    const char* text;
  };
  // Texts are matched to the letter: the interstitial one begins in lower case, the other two do
  // not.
  const Case cases[] = {
      {"interstitial", [](AdmobAds& a, auto l, auto f) { a.RequestInterstitial(l, f); },
       [](FakeMobileAds& s, AdError e) { s.AnswerInterstitial(nullptr, e); },
       "interstitial ad failed to load an ad with error: Code: 3, Message: No fill."},
      {"rewarded", [](AdmobAds& a, auto l, auto f) { a.RequestRewarded(l, f); },
       [](FakeMobileAds& s, AdError e) { s.AnswerRewarded(nullptr, e); },
       "Rewarded ad failed to load an ad with error: Code: 3, Message: No fill."},
      {"app open", [](AdmobAds& a, auto l, auto f) { a.RequestAppOpenAd(l, f); },
       [](FakeMobileAds& s, AdError e) { s.AnswerAppOpen(nullptr, e); },
       "App open ad failed to load an ad with error: Code: 3, Message: No fill."},
  };
  for (const Case& format : cases) {
    SCOPED_TRACE(format.name);
    // The cases share the fixture, so entries from the previous format have to go.
    seen.clear();
    format.request(*ads, Noting("loaded"), NotingError("failed"));
    format.fail(*sdk, AdError{3, "No fill."});
    // Read after the failure was reported but before any frame runs. The text takes the first
    // frame and the callback the second, so a start of 10 gives 11 and 12.
    const auto start = Engine::Time::frameCount();
    Drain();
    EXPECT_THAT(seen, ElementsAre(Seen{start + 1, format.text}, Seen{start + 2, "failed(Code: 3, Message: No fill.)"}));
  }
}

TEST_F(AdmobAdsTest, ALoadedAdIsHeldAtOnceAndItsCallbackFollowsItsText) {
  ads->RequestInterstitial(Noting("loaded"), NotingError("failed"));
  EXPECT_FALSE(ads->IsInterstitialLoaded());
  // The answer stores the ad straight away, while the text and the callback wait in the queue. The
  // query can therefore be true before the caller has been told.
  sdk->AnswerInterstitial(std::make_shared<FakeInterstitialAd>(sdk->journal, "interstitial1"));
  EXPECT_TRUE(ads->IsInterstitialLoaded());
  EXPECT_THAT(seen, IsEmpty());
  Drain();
  EXPECT_THAT(Texts(), ElementsAre("Interstitial ad loaded with response : Response ID: interstitial1-response, "
                                   "Adapter: FakeAdapter",
                                   "loaded"));
}

TEST_F(AdmobAdsTest, ALoadedQueryNeedsAnAdThatCanStillBeShown) {
  const auto rewarded = std::make_shared<FakeRewardedAd>(sdk->journal, "rewarded1");
  ads->RequestRewarded({}, {});
  sdk->AnswerRewarded(rewarded);
  EXPECT_TRUE(ads->IsRewardedLoaded());
  // The wrapper still holds the ad; the query has to ask the ad itself each time instead of
  // remembering that a load succeeded.
  rewarded->canShow = false;
  EXPECT_FALSE(ads->IsRewardedLoaded());
}

TEST_F(AdmobAdsTest, RequestingAFormatAgainDestroysTheAdItHeld) {
  ads->RequestAppOpenAd({}, {});
  sdk->AnswerAppOpen(std::make_shared<FakeAppOpenAd>(sdk->journal, "appOpen1"));
  // Drops the line of the first load, leaving just what the second request causes.
  sdk->journal->Clear();
  ads->RequestAppOpenAd({}, {});
  EXPECT_THAT(sdk->journal->Lines(), ElementsAre("appOpen1.Destroy", "LoadAppOpenAd(app-open-unit)"));
  // The second load is still unanswered, so nothing is held in the meantime.
  EXPECT_FALSE(ads->IsAppOpenAdLoaded());
}

TEST_F(AdmobAdsTest, ASecondBannerRequestDestroysTheFirstBannerBeforeCreatingTheNext) {
  ads->RequestBanner({}, {});
  ads->RequestBanner({}, {});
  // Shows which banner the wrapper now works on: the call must reach banner2.
  ads->HideBanner();
  EXPECT_THAT(sdk->journal->Lines(),
              ElementsAre("CreateBannerView(banner-unit, 320x50, 1)", "banner1.LoadAd", "banner1.Destroy",
                          "CreateBannerView(banner-unit, 320x50, 1)", "banner2.LoadAd", "banner2.Hide"));
}

TEST_F(AdmobAdsTest, ShowAndHideWithoutABannerDoNothing) {
  ads->ShowBanner();
  ads->HideBanner();
  // The journal would hold any call that got through to the SDK.
  EXPECT_THAT(sdk->journal->Lines(), IsEmpty());
}

TEST_F(AdmobAdsTest, EveryBannerEventBecomesItsDiagnosticTextAndLoadsReachTheCaller) {
  ads->RequestBanner(Noting("loaded"), NotingError("failed"));
  // The index counts from zero while the names count from one, so Banner(0) is banner1.
  const auto banner = sdk->Banner(0);
  banner->OnBannerAdLoaded.Raise();
  banner->OnBannerAdLoadFailed.Raise(AdError{2, "Network error."});
  banner->OnAdPaid.Raise({"EUR", 1500});
  banner->OnAdClicked.Raise();
  banner->OnAdImpressionRecorded.Raise();
  banner->OnAdFullScreenContentOpened.Raise();
  banner->OnAdFullScreenContentClosed.Raise();
  // Seven events make nine queued entries, as the two load events each bring a text and a
  // callback. At one entry per frame they fit in the 20 frames of Drain.
  Drain();
  EXPECT_THAT(Texts(),
              ElementsAre("bannerView.OnBannerAdLoaded() -> Response ID: banner1-response, Adapter: FakeAdapter",
                          "loaded", "bannerView.OnBannerAdLoadFailed(Code: 2, Message: Network error.)",
                          "failed(Code: 2, Message: Network error.)", "bannerView.OnAdPaid() -> EUR, 1500",
                          "bannerView.OnAdClicked()", "bannerView.OnAdImpressionRecorded()",
                          "bannerView.OnAdFullScreenContentOpened()", "bannerView.OnAdFullScreenContentClosed()"));
}

TEST_F(AdmobAdsTest, EveryFullScreenEventBecomesItsDiagnosticTextUnderTheFormatsPrefix) {
  struct Case {
    const char* prefix;
    std::function<std::shared_ptr<Sdk::Ads::IFullScreenAd>()> load;
  };
  // The loaders show no ad, so the events below also prove that the handlers are attached by
  // loading and not by showing.
  const Case cases[] = {
      {"interstitial",
       [this] {
         auto ad = std::make_shared<FakeInterstitialAd>(sdk->journal, "ad");
         ads->RequestInterstitial({}, {});
         sdk->AnswerInterstitial(ad);
         return ad;
       }},
      {"rewardedAd",
       [this] {
         auto ad = std::make_shared<FakeRewardedAd>(sdk->journal, "ad");
         ads->RequestRewarded({}, {});
         sdk->AnswerRewarded(ad);
         return ad;
       }},
      {"appOpenAd",
       [this] {
         auto ad = std::make_shared<FakeAppOpenAd>(sdk->journal, "ad");
         ads->RequestAppOpenAd({}, {});
         sdk->AnswerAppOpen(ad);
         return ad;
       }},
  };
  for (const Case& format : cases) {
    SCOPED_TRACE(format.prefix);
    const auto ad = format.load();
    // The load's own text is still queued here. It must run before seen is cleared, or it would
    // come out ahead of the event texts.
    Drain();
    seen.clear();
    ad->OnAdPaid.Raise({"USD", 42});
    ad->OnAdClicked.Raise();
    ad->OnAdImpressionRecorded.Raise();
    ad->OnAdFullScreenContentOpened.Raise();
    ad->OnAdFullScreenContentClosed.Raise();
    ad->OnAdFullScreenContentFailed.Raise(AdError{1, "Already used."});
    Drain();
    const std::string prefix = format.prefix;
    EXPECT_THAT(Texts(), ElementsAre(prefix + ".OnAdPaid() -> USD, 42", prefix + ".OnAdClicked()",
                                     prefix + ".OnAdImpressionRecorded()", prefix + ".OnAdFullScreenContentOpened()",
                                     prefix + ".OnAdFullScreenContentClosed()",
                                     prefix + ".OnAdFullScreenContentFailed(Code: 1, Message: Already used.)"));
  }
}

// No frames are run, so these answers come from inside the Show calls and not from the queue. The
// formats differ: interstitial and rewarded report closed, which lets a waiting caller go on, but
// app open reports failed.
TEST_F(AdmobAdsTest, ShowingWithNothingLoadedAnswersBeforeReturning) {
  ads->ShowInterstitial(Noting("interstitial opening"), Noting("interstitial failed"), Noting("interstitial closed"));
  ads->ShowRewarded(Noting("rewarded opening"), Noting("rewarded closed"), Noting("reward"));
  ads->ShowAppOpenAd(Noting("app open opening"), Noting("app open failed"), Noting("app open closed"));
  EXPECT_THAT(Texts(), ElementsAre("interstitial closed", "rewarded closed", "app open failed"));
}

TEST_F(AdmobAdsTest, QueuedCallbacksRunInTheSdksOrderEachInAFrameOfItsOwn) {
  const auto ad = std::make_shared<FakeRewardedAd>(sdk->journal, "rewarded1");
  ads->RequestRewarded({}, {});
  sdk->AnswerRewarded(ad);
  Drain();
  // Removes the load's text, already delivered by the Drain above.
  seen.clear();
  ads->ShowRewarded(Noting("opening"), Noting("closed"), Noting("reward"));
  ad->OnAdFullScreenContentOpened.Raise();
  ad->EarnReward({"coins", 10});
  ad->OnAdFullScreenContentClosed.Raise();
  // Three events were raised in this one frame, yet they spread over five: opening and closing
  // each queue a text and then a callback, while the reward queues its callback alone.
  const auto start = Engine::Time::frameCount();
  Drain();
  EXPECT_THAT(seen, ElementsAre(Seen{start + 1, "rewardedAd.OnAdFullScreenContentOpened()"}, Seen{start + 2, "opening"},
                                Seen{start + 3, "reward"}, Seen{start + 4, "rewardedAd.OnAdFullScreenContentClosed()"},
                                Seen{start + 5, "closed"}));
}

TEST_F(AdmobAdsTest, AShowFailureIsDiagnosedAndAnsweredAsAFailureToOpen) {
  const auto interstitial = std::make_shared<FakeInterstitialAd>(sdk->journal, "interstitial1");
  const auto appOpen = std::make_shared<FakeAppOpenAd>(sdk->journal, "appOpen1");
  ads->RequestInterstitial({}, {});
  sdk->AnswerInterstitial(interstitial);
  ads->RequestAppOpenAd({}, {});
  sdk->AnswerAppOpen(appOpen);
  Drain();
  seen.clear();
  // A failure to show must run the failed callback and neither opening nor closed.
  ads->ShowInterstitial(Noting("interstitial opening"), Noting("interstitial failed"), Noting("interstitial closed"));
  interstitial->OnAdFullScreenContentFailed.Raise(AdError{1, "Already used."});
  // The interstitial's two entries are still queued, so the list below also checks that order
  // holds across formats.
  ads->ShowAppOpenAd(Noting("app open opening"), Noting("app open failed"), Noting("app open closed"));
  appOpen->OnAdFullScreenContentFailed.Raise(AdError{1, "Already used."});
  Drain();
  EXPECT_THAT(
      Texts(),
      ElementsAre("interstitial.OnAdFullScreenContentFailed(Code: 1, Message: Already used.)", "interstitial failed",
                  "appOpenAd.OnAdFullScreenContentFailed(Code: 1, Message: Already used.)", "app open failed"));
  // The failure came after a real Show call, unlike the case where nothing is loaded.
  EXPECT_THAT(sdk->journal->Lines(), ::testing::Contains("interstitial1.Show"));
}

TEST_F(AdmobAdsTest, AnAppOpenAdExpiresFourHoursAfterItLoaded) {
  // With no ad held there is nothing to expire.
  EXPECT_FALSE(ads->IsAppOpenAdExpired());
  const auto ad = std::make_shared<FakeAppOpenAd>(sdk->journal, "appOpen1");
  ads->RequestAppOpenAd({}, {});
  // The clock stands still until the loop moves it, so this equals the time the wrapper notes when
  // the answer arrives.
  const auto loadedAt = utcNow.load();
  sdk->AnswerAppOpen(ad);
  struct Case {
    std::chrono::minutes age;
    bool expired;
  };
  // The limit itself counts as expired: 239 minutes is still good, 240 is not.
  for (const Case& test : {Case{std::chrono::minutes(0), false}, Case{std::chrono::minutes(3 * 60 + 59), false},
                           Case{std::chrono::minutes(4 * 60), true}, Case{std::chrono::minutes(5 * 60), true}}) {
    SCOPED_TRACE(test.age.count());
    utcNow = loadedAt + test.age;
    EXPECT_EQ(ads->IsAppOpenAdExpired(), test.expired);
  }
  // The clock still stands at five hours, so only the ad's state has changed: one that cannot be
  // shown is not reported as expired.
  ad->canShow = false;
  EXPECT_FALSE(ads->IsAppOpenAdExpired());
}

TEST_F(AdmobAdsTest, TheSdksStartUpIsLoggedFromTheMainThreadQueue) {
  Engine::LogCapture log;
  ads->InitializeSDK();
  EXPECT_THAT(sdk->journal->Lines(), ElementsAre("Initialize"));
  sdk->CompleteInitialize({{{"FakeAdapter", "Ready"}}});
  // Completion alone logs nothing; the message waits for the next frame.
  EXPECT_THAT(log.Messages(Engine::LogLevel::Info), IsEmpty());
  // One frame is enough because this is the only entry in the queue.
  frames.Frames(1);
  EXPECT_THAT(log.Messages(Engine::LogLevel::Info), ElementsAre("[Admob initialization] {FakeAdapter: Ready}"));
}

}  // namespace
}  // namespace Orvane::Base::Ads::Infrastructure
