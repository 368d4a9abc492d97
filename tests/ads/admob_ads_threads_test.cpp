/*
 * Runs the ads wrapper against a fake ad SDK whose answers come from real threads, and checks how
 * they arrive on the main thread. The three requests are made first, then one thread per format
 * answers its load and raises paid events while the main thread polls the loaded flags and steps
 * frames. Texts and load callbacks go through one recorder, which notes the frame and thread of
 * each entry. The final checks then cover the count, the frames and the order within each ad.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "platform/engine/core/time.h"
#include "platform/sdk/ads/fake_mobile_ads.h"
#include "src/ads/infrastructure/admob_ads.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Base::Ads::Infrastructure {
namespace {

using Sdk::Ads::FakeAppOpenAd;
using Sdk::Ads::FakeInterstitialAd;
using Sdk::Ads::FakeRewardedAd;

// Three SDK threads answer a load each and then pour paid events onto their ad, while the main
// thread runs frames and asks what is loaded.
TEST(AdmobAdsThreadsTest, AnswersFromSdkThreadsReachTheMainThreadOnePerFrameInEachThreadsOrder) {
  constexpr int PaidEvents = 300;
  Orvane::Testing::FrameStepper frames;
  const auto sdk = std::make_shared<Sdk::Ads::FakeMobileAds>();
  const Sdk::ScopedInstance<Sdk::Ads::IMobileAds> slot(Sdk::Ads::SharedMobileAds(), sdk);
  AdmobAds ads(false, "b", "i", "r", "a", ScreenOrientation::Portrait, Sdk::Ads::AdPosition::Bottom);

  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> texts;
  std::set<std::int64_t> frameOfEach;
  bool offMainThread = false;
  // Writes the shared locals without a lock, which is sound only while the wrapper delivers on the
  // main thread; offMainThread stays true once a single entry has come from elsewhere.
  const auto note = [&](const std::string& text) {
    texts.push_back(text);
    frameOfEach.insert(Engine::Time::frameCount());
    offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
  };
  ads.OnCallback().Subscribe(note);
  const auto loaded = [&](const char* name) { return [&note, name] { note(std::string(name) + " loaded"); }; };
  // The requests come before the threads, so that each answer finds a load waiting for it.
  ads.RequestInterstitial(loaded("interstitial"), {});
  ads.RequestRewarded(loaded("rewarded"), {});
  ads.RequestAppOpenAd(loaded("appOpen"), {});

  const auto pour = [](Sdk::Ads::IFullScreenAd& ad) {
    for (int value = 0; value < PaidEvents; ++value) ad.OnAdPaid.Raise({"USD", value});
  };
  std::vector<std::thread> sdkThreads;
  sdkThreads.emplace_back([&] {
    auto ad = std::make_shared<FakeInterstitialAd>(sdk->journal, "interstitial");
    sdk->AnswerInterstitial(ad);
    pour(*ad);
  });
  sdkThreads.emplace_back([&] {
    auto ad = std::make_shared<FakeRewardedAd>(sdk->journal, "rewarded");
    sdk->AnswerRewarded(ad);
    pour(*ad);
  });
  sdkThreads.emplace_back([&] {
    auto ad = std::make_shared<FakeAppOpenAd>(sdk->journal, "appOpen");
    sdk->AnswerAppOpen(ad);
    pour(*ad);
  });

  // The stored ads are seen before any frame has run a callback, while the SDK threads store them.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No frame is stepped here, so the flags must turn true from the SDK threads alone; the deadline
  // keeps a lost answer from hanging the test.
  while (!(ads.IsInterstitialLoaded() && ads.IsRewardedLoaded() && ads.IsAppOpenAdLoaded()) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_TRUE(ads.IsInterstitialLoaded() && ads.IsRewardedLoaded() && ads.IsAppOpenAdLoaded());

  // Each ad gives one loaded text, one callback and 300 paid events, so 3 * 302 = 906 entries.
  constexpr std::size_t Expected = 3 * (2 + PaidEvents);
  for (int frame = 0; frame < 20000 && texts.size() < Expected; ++frame) {
    frames.Frames(1);
    if (texts.size() < Expected) std::this_thread::yield();
  }
  // Joined before the first ASSERT, whose early return would destroy joinable threads and
  // terminate the process.
  for (auto& thread : sdkThreads) thread.join();
  frames.Frames(5);

  ASSERT_EQ(texts.size(), Expected);
  // The set holds distinct frame numbers, so two entries sharing a frame would leave it smaller
  // than 906.
  EXPECT_EQ(frameOfEach.size(), Expected) << "two entries ran in one frame";
  EXPECT_FALSE(offMainThread);
  // Per ad: its loaded text, its callback, then its paid events in the order raised.
  struct Format {
    const char* loadedText;
    const char* callback;
    const char* paidPrefix;
  };
  for (const Format& format :
       {Format{"Interstitial ad loaded", "interstitial loaded", "interstitial.OnAdPaid() -> USD, "},
        Format{"Rewarded ad loaded", "rewarded loaded", "rewardedAd.OnAdPaid() -> USD, "},
        Format{"App open ad loaded", "appOpen loaded", "appOpenAd.OnAdPaid() -> USD, "}}) {
    SCOPED_TRACE(format.callback);
    std::vector<std::string> order;
    for (const auto& text : texts) {
      if (text.rfind(format.loadedText, 0) == 0) order.push_back("loaded text");
      if (text == format.callback) order.push_back("callback");
      if (text.rfind(format.paidPrefix, 0) == 0) order.push_back(text.substr(std::string(format.paidPrefix).size()));
    }
    ASSERT_EQ(order.size(), static_cast<std::size_t>(2 + PaidEvents));
    EXPECT_EQ(order[0], "loaded text");
    EXPECT_EQ(order[1], "callback");
    // Value 0 sits at index 2 and value 299 at index 301, behind the loaded text and the callback.
    for (int value = 0; value < PaidEvents; ++value) ASSERT_EQ(order[2 + value], std::to_string(value));
  }
}

}  // namespace
}  // namespace Orvane::Base::Ads::Infrastructure
