/*
 * Runs the simulated ads SDK on a stepped frame clock and checks its loads, shows, banners and
 * start-up. Load and start-up times count in frame time, but the answers come on a worker thread,
 * so Reports and Loaded collect them under a lock. The fixture makes frames wait for the answers
 * that are due, which lets a test step some seconds and then check what has arrived. Shown ads are
 * objects under the overlay layer, found and clicked by name in the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/core/time.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/pending_answers.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/sdk/ads/overlay_layer.h"
#include "platform/sdk/ads/simulated_mobile_ads.h"
#include "tests/support/frame_stepper.h"
#include "tests/support/scene_lookup.h"

namespace Sdk::Ads {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What the SDK reported, from whichever thread, with whether it came off the main thread.
class Reports {
 public:
  void Add(std::string report) {
    const std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
    offMainThread_ = offMainThread_ || std::this_thread::get_id() != mainThread_;
  }
  // Returns a copy, so the caller can compare it without the lock while the worker may still be
  // adding.
  std::vector<std::string> Get() const {
    const std::lock_guard lock(mutex_);
    return reports_;
  }
  bool AllOffMainThread() const {
    const std::lock_guard lock(mutex_);
    return offMainThread_;
  }
  // Has to be called before Show, or the first events would be missed. The handlers keep a bare
  // pointer to this object, so it must live as long as the ad can report.
  void Watch(IFullScreenAd& ad) {
    ad.OnAdFullScreenContentOpened.Add([this] { Add("opened"); });
    ad.OnAdImpressionRecorded.Add([this] { Add("impression"); });
    ad.OnAdPaid.Add(
        [this](AdValue value) { Add("paid " + value.currencyCode + " " + std::to_string(value.valueMicros)); });
    ad.OnAdClicked.Add([this] { Add("clicked"); });
    ad.OnAdFullScreenContentClosed.Add([this] { Add("closed"); });
    ad.OnAdFullScreenContentFailed.Add([this](AdError error) { Add("failed " + error.ToString()); });
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> reports_;
  // Taken from the thread that builds the object, so a Reports has to be created on the test's own
  // thread.
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool offMainThread_ = false;
};

// Loads hand back their ad under a lock: the answer comes on the SDK's worker.
template <typename AdType>
class Loaded {
 public:
  // The callback points back to this object, which therefore has to be alive when the answer
  // comes.
  LoadCallback<AdType> Callback() {
    return [this](std::shared_ptr<AdType> ad, std::optional<AdError> error) {
      const std::lock_guard lock(mutex_);
      ad_ = std::move(ad);
      error_ = std::move(error);
      // Set under the same lock as the ad and the error, so whoever sees Answered return true also
      // finds the result in place.
      answered_ = true;
    };
  }
  bool Answered() const {
    const std::lock_guard lock(mutex_);
    return answered_;
  }
  std::shared_ptr<AdType> Ad() const {
    const std::lock_guard lock(mutex_);
    return ad_;
  }
  std::optional<AdError> Error() const {
    const std::lock_guard lock(mutex_);
    return error_;
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<AdType> ad_;
  std::optional<AdError> error_;
  bool answered_ = false;
};

class SimulatedMobileAdsTest : public ::testing::Test {
 protected:
  static constexpr float Step = 0.1f;

  SimulatedMobileAdsTest() {
    // Before the input of a frame, waits up to five real seconds for the answers due by the frame
    // clock. Without this, the frame in which a worker's answer shows up would depend on thread
    // timing.
    frames.application().SetInputPhase(
        [] { Engine::WaitForDueAnswers(Engine::Time::realtimeSinceStartup(), std::chrono::seconds(5)); });
  }

  // Settings left out of the JSON take their defaults; ones that are not accepted throw
  // SettingsException from here.
  static std::shared_ptr<SimulatedMobileAds> Make(const char* json) {
    return std::make_shared<SimulatedMobileAds>(Settings("ads.json", nlohmann::json::parse(json)));
  }
  // Adding 0.5 rounds to the nearest frame. Step is a float slightly above 0.1, so 0.3 / Step is
  // just under 3 and a plain cast would run 2 frames instead of 3.
  void Seconds(double seconds) { frames.Frames(static_cast<int>(seconds / Step + 0.5)); }

  Engine::GameObject* Find(const std::string& name) { return Orvane::Testing::FindActive(scene(), name); }
  void Click(const std::string& name) { Orvane::Testing::ClickActive(scene(), name); }
  Engine::Scene& scene() { return frames.application().scene(); }

  template <typename Ad>
  std::shared_ptr<Ad> LoadOne(SimulatedMobileAds& ads,
                              void (SimulatedMobileAds::*load)(const std::string&, const AdRequest&,
                                                               LoadCallback<Ad>)) {
    Loaded<Ad> loaded;
    (ads.*load)("unit-1", AdRequest{}, loaded.Callback());
    // Steps frame by frame until the answer is there, for at most 100 frames, or 10 seconds of
    // frame time. The result is null if the load failed or gave no answer.
    for (int frame = 0; frame < 100 && !loaded.Answered(); ++frame) frames.Frames(1);
    return loaded.Ad();
  }

  Orvane::Testing::FrameStepper frames{Step};  // first: it resets the frame clock
  Engine::LogCapture log;
  // Attached to the scene that frames owns, so it has to be declared after it.
  std::shared_ptr<OverlayLayer> layer = OverlayLayer::Attach(frames.application().scene());
  Reports reports;
};

TEST_F(SimulatedMobileAdsTest, ALoadAnswersFromTheWorkerWhenItsLoadTimeHasPassed) {
  const auto ads = Make(R"({"interstitial": {"loadSeconds": 0.5}})");
  Loaded<IInterstitialAd> loaded;
  std::thread::id answeredOn;
  ads->LoadInterstitialAd("unit-1", AdRequest{},
                          [&](std::shared_ptr<IInterstitialAd> ad, std::optional<AdError> error) {
                            // Written before Callback takes the lock and read after Answered has
                            // seen the result under that lock, so the test's read comes safely
                            // after the worker's write.
                            answeredOn = std::this_thread::get_id();
                            loaded.Callback()(std::move(ad), std::move(error));
                          });
  // 0.3 seconds is short of the load time of 0.5; the second step brings the total to 0.8.
  Seconds(0.3);
  EXPECT_FALSE(loaded.Answered());
  Seconds(0.5);
  ASSERT_TRUE(loaded.Answered());
  ASSERT_TRUE(loaded.Ad());
  EXPECT_FALSE(loaded.Error());
  EXPECT_TRUE(loaded.Ad()->CanShowAd());
  EXPECT_EQ(loaded.Ad()->GetResponseInfo().ToString(), "Response ID: interstitial-1, Adapter: SimulatedAdapter");
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(SimulatedMobileAdsTest, LoadsFailAsTheFillSettingsSay) {
  // Three loads are made for each entry, so a setting that fails a number of loads can be told
  // from one that fails them all: with failFirst 2 the outcomes are error, error, ad.
  struct Case {
    const char* settings;
    std::vector<std::string> outcomes;
  };
  const Case cases[] = {
      {R"({"appOpen": {"loadSeconds": 0}})", {"ad", "ad", "ad"}},
      {R"({"appOpen": {"loadSeconds": 0, "fill": false, "loadError": {"code": 2, "message": "Network error."}}})",
       {"Code: 2, Message: Network error.", "Code: 2, Message: Network error.", "Code: 2, Message: Network error."}},
      {R"({"appOpen": {"loadSeconds": 0, "failFirst": 2}})",
       {"Code: 3, Message: No fill.", "Code: 3, Message: No fill.", "ad"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.settings);
    // A new instance for each entry, so that the count of failed loads starts from zero.
    const auto ads = Make(test.settings);
    std::vector<std::string> outcomes;
    for (int load = 0; load < 3; ++load) {
      Loaded<IAppOpenAd> loaded;
      ads->LoadAppOpenAd("unit-1", AdRequest{}, loaded.Callback());
      // Even a load time of zero needs frames to pass, as the answer still comes through the
      // worker.
      Seconds(0.3);
      ASSERT_TRUE(loaded.Answered());
      // An answer without an ad carries an error, so the error is read just in that case.
      outcomes.push_back(loaded.Ad() ? "ad" : loaded.Error()->ToString());
    }
    EXPECT_EQ(outcomes, test.outcomes);
  }
}

TEST_F(SimulatedMobileAdsTest, AShownInterstitialCoversTheScreenUntilItsCloseButtonAndShowsOnlyOnce) {
  const auto ads =
      Make(R"({"interstitial": {"loadSeconds": 0.2, "paid": {"currencyCode": "EUR", "valueMicros": 2500}}})");
  const auto ad = LoadOne(*ads, &SimulatedMobileAds::LoadInterstitialAd);
  ASSERT_TRUE(ad);
  reports.Watch(*ad);
  ad->Show();
  Seconds(0.3);
  ASSERT_NE(Find("InterstitialAd"), nullptr);
  EXPECT_EQ(Find("InterstitialAd")->parent(), layer->gameObject());
  EXPECT_THAT(reports.Get(), ElementsAre("opened", "impression", "paid EUR 2500"));
  // Showing uses the ad up at once, while it is still on the screen.
  EXPECT_FALSE(ad->CanShowAd());

  // A click on the content is reported but leaves the ad open; it takes the close button to remove
  // it.
  Click("adContent");
  Seconds(0.3);
  EXPECT_EQ(reports.Get().back(), "clicked");
  Click("adCloseButton");
  Seconds(0.3);
  EXPECT_EQ(Find("InterstitialAd"), nullptr);
  EXPECT_EQ(reports.Get().back(), "closed");
  EXPECT_TRUE(reports.AllOffMainThread());

  // The second Show does not throw: the refusal comes as a failure event, and no new object
  // appears.
  ad->Show();
  Seconds(0.3);
  EXPECT_EQ(reports.Get().back(), "failed Code: 1, Message: The ad has already been shown or was destroyed.");
  EXPECT_EQ(Find("InterstitialAd"), nullptr);
}

TEST_F(SimulatedMobileAdsTest, AShowErrorFailsEveryShowAndDrawsNothing) {
  const auto ads = Make(R"({"appOpen": {"loadSeconds": 0, "showError": {"code": 4, "message": "Busy."}}})");
  const auto ad = LoadOne(*ads, &SimulatedMobileAds::LoadAppOpenAd);
  ASSERT_TRUE(ad);
  reports.Watch(*ad);
  // The failure stands alone in the list, so a refused show must not report "opened" or an
  // impression first.
  ad->Show();
  Seconds(0.3);
  EXPECT_THAT(reports.Get(), ElementsAre("failed Code: 4, Message: Busy."));
  EXPECT_EQ(Find("AppOpenAd"), nullptr);
}

TEST_F(SimulatedMobileAdsTest, AnAdClosesByItselfAfterItsTimeOrAtOnceWithoutALayer) {
  const auto ads = Make(R"({"interstitial": {"loadSeconds": 0, "closeAfterSeconds": 1}})");
  auto ad = LoadOne(*ads, &SimulatedMobileAds::LoadInterstitialAd);
  reports.Watch(*ad);
  ad->Show();
  // 0.8 seconds is short of the closing time of 1; the next step brings it to 1.3.
  Seconds(0.8);
  EXPECT_NE(Find("InterstitialAd"), nullptr);
  Seconds(0.5);
  EXPECT_EQ(Find("InterstitialAd"), nullptr);
  EXPECT_EQ(reports.Get().back(), "closed");

  // With the layer's object destroyed and a frame run, there is no current overlay, and the next
  // ad has nowhere to be drawn.
  scene().Destroy(*layer->gameObject());
  frames.Frames(1);
  ASSERT_EQ(OverlayLayer::Current(), nullptr);
  const auto ads2 = Make(R"({"interstitial": {"loadSeconds": 0}})");
  ad = LoadOne(*ads2, &SimulatedMobileAds::LoadInterstitialAd);
  // A separate record, since reports already holds the events of the first ad.
  Reports unseen;
  unseen.Watch(*ad);
  ad->Show();
  Seconds(0.5);
  // Without a layer the ad still goes through its full run of events, so a game waiting for
  // "closed" is not left hanging. The payment is the default, as the settings name none.
  EXPECT_THAT(unseen.Get(), ElementsAre("opened", "impression", "paid USD 1000", "closed"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                           "Ads simulation: no overlay layer to show the interstitial ad on; it closes by itself"));
}

TEST_F(SimulatedMobileAdsTest, ARewardedAdGrantsItsRewardBeforeItCloses) {
  const auto ads = Make(R"({"rewarded": {"loadSeconds": 0, "reward": {"type": "stars", "amount": 3}}})");
  const auto ad = LoadOne(*ads, &SimulatedMobileAds::LoadRewardedAd);
  ASSERT_TRUE(ad);
  reports.Watch(*ad);
  // Writes into the same list as the ad's events, so the final check also fixes the order: the
  // reward comes after the payment and before "closed".
  ad->Show([this](Reward reward) {
    reports.Add("reward " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
  });
  Seconds(0.3);
  Click("adCloseButton");
  Seconds(0.3);
  EXPECT_THAT(reports.Get(), ElementsAre("opened", "impression", "paid USD 1000", "reward stars 3", "closed"));
}

TEST_F(SimulatedMobileAdsTest, ABannerIsAStripAtItsPositionWhileLoadedAndNotHidden) {
  const auto ads = Make(R"({"banner": {"loadSeconds": 0.5}})");
  const auto banner = ads->CreateBannerView("unit-1", AdSize::Banner(), AdPosition::Bottom);
  banner->OnBannerAdLoaded.Add([this] { reports.Add("loaded"); });
  banner->OnAdClicked.Add([this] { reports.Add("clicked"); });
  banner->LoadAd(AdRequest{});
  Seconds(0.3);
  EXPECT_EQ(Find("adBanner"), nullptr);
  Seconds(0.5);
  ASSERT_NE(Find("adBanner"), nullptr);
  EXPECT_EQ(reports.Get(), std::vector<std::string>{"loaded"});
  // Measured in world coordinates, where y 0 is the bottom edge that this position asks for.
  const auto strip = Find("adBanner")->GetComponent<Engine::UI::RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(strip.y, 0.0f);
  EXPECT_FLOAT_EQ(strip.width, 960.0f);
  EXPECT_FLOAT_EQ(strip.height, 150.0f);
  EXPECT_FLOAT_EQ(strip.x, 60.0f);

  // Hiding and showing take effect at once, so no frame is run before the strip is looked up or
  // clicked.
  banner->Hide();
  EXPECT_EQ(Find("adBanner"), nullptr);
  banner->Show();
  Click("adBanner");
  Seconds(0.3);
  EXPECT_EQ(reports.Get().back(), "clicked");
  banner->Destroy();
  frames.Frames(1);
  // Goes through all objects, not just the active ones that Find looks at, because a strip that
  // was merely hidden would pass a Find check.
  for (auto* object : scene().AllObjects()) EXPECT_NE(object->name(), "adBanner");
}

TEST_F(SimulatedMobileAdsTest, AHiddenBannerStaysHiddenWhenItLoadsAndAFailedOneNeverShows) {
  // One instance serves both banners: failFirst 1 uses up its failure on the first, so the second
  // one does load and stays out of sight just because it was hidden.
  const auto ads = Make(R"({"banner": {"loadSeconds": 0, "failFirst": 1}})");
  const auto failing = ads->CreateBannerView("unit-1", AdSize::Banner(), AdPosition::Top);
  failing->OnBannerAdLoadFailed.Add([this](AdError error) { reports.Add("failed " + error.ToString()); });
  failing->LoadAd(AdRequest{});
  Seconds(0.3);
  EXPECT_THAT(reports.Get(), ElementsAre("failed Code: 3, Message: No fill."));
  EXPECT_EQ(Find("adBanner"), nullptr);

  const auto hidden = ads->CreateBannerView("unit-1", AdSize::Banner(), AdPosition::Top);
  // Hidden before there is anything to show, so the choice has to be remembered until the load is
  // done.
  hidden->Hide();
  hidden->LoadAd(AdRequest{});
  Seconds(0.3);
  EXPECT_EQ(Find("adBanner"), nullptr);
}

TEST_F(SimulatedMobileAdsTest, StartingUpAnswersWithTheAdaptersAfterItsTime) {
  const auto ads = Make(R"({"initializeSeconds": 0.4})");
  // The answer is written on the worker, so status is read under this lock too.
  std::mutex mutex;
  std::optional<std::string> status;
  ads->Initialize([&](InitializationStatus answer) {
    const std::lock_guard lock(mutex);
    status = answer.ToString();
  });
  Seconds(0.2);
  {
    // The inner block releases the lock before more frames run. Holding it would block the
    // worker's callback while the frames wait for that very answer.
    const std::lock_guard lock(mutex);
    EXPECT_FALSE(status);
  }
  Seconds(0.4);
  const std::lock_guard lock(mutex);
  EXPECT_EQ(status, "{SimulatedAdapter: Ready}");
}

TEST_F(SimulatedMobileAdsTest, SettingsOutsideTheKnownOnesAreRefused) {
  // The entries cover an unknown section, a key that belongs to another ad type (a closing time on
  // a banner, a reward on an interstitial), a negative time, and an unknown key inside an error.
  for (const char* settings :
       {R"({"banners": {}})", R"({"banner": {"closeAfterSeconds": 1}})", R"({"interstitial": {"reward": {}}})",
        R"({"rewarded": {"loadSeconds": -1}})", R"({"appOpen": {"loadError": {"text": "x"}}})"}) {
    SCOPED_TRACE(settings);
    EXPECT_THROW(Make(settings), SettingsException);
  }
}

}  // namespace
}  // namespace Sdk::Ads
