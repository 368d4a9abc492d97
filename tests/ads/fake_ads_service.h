#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/system/to_text.h"
#include "platform/reactive/factories.h"
#include "src/ads/public/i_ads_service.h"

namespace Orvane::Base::Ads::Testing {

// Test double of the wrapper: records each call in a journal, keeps the callbacks of the last
// request and show of each format, and lets the test answer them as the wrapper would on the main
// thread. A show with nothing loaded calls back at once, like the wrapper; a shown ad is used up.
class FakeAdsService final : public Public::IAdsService {
 public:
  enum Format { Banner, Interstitial, Rewarded, AppOpen };

  Rx::Observable<std::string> OnCallback() override { return Rx::Never<std::string>(); }
  void InitializeSDK() override { journal.push_back("InitializeSDK"); }
  void RequestBanner(Action onLoaded, ErrorAction onFailedToLoad) override {
    Request(Banner, "RequestBanner", std::move(onLoaded), std::move(onFailedToLoad));
  }
  void ShowBanner() override { journal.push_back("ShowBanner"); }
  void HideBanner() override { journal.push_back("HideBanner"); }
  void RequestInterstitial(Action onLoaded, ErrorAction onFailedToLoad) override {
    Request(Interstitial, "RequestInterstitial", std::move(onLoaded), std::move(onFailedToLoad));
  }
  bool IsInterstitialLoaded() override { return loaded[Interstitial]; }
  void ShowInterstitial(Action onOpening, Action onFailedToOpen, Action onClosed) override {
    Show(Interstitial, "ShowInterstitial", {std::move(onOpening), std::move(onFailedToOpen), std::move(onClosed)});
  }
  void RequestRewarded(Action onLoaded, ErrorAction onFailedToLoad) override {
    Request(Rewarded, "RequestRewarded", std::move(onLoaded), std::move(onFailedToLoad));
  }
  bool IsRewardedLoaded() override { return loaded[Rewarded]; }
  void ShowRewarded(Action onOpening, Action onClosed, Action onReward) override {
    rewardCallback = std::move(onReward);
    Show(Rewarded, "ShowRewarded", {std::move(onOpening), {}, std::move(onClosed)});
  }
  void RequestAppOpenAd(Action onLoaded, ErrorAction onFailedToLoad) override {
    Request(AppOpen, "RequestAppOpenAd", std::move(onLoaded), std::move(onFailedToLoad));
  }
  bool IsAppOpenAdLoaded() override { return loaded[AppOpen]; }
  bool IsAppOpenAdExpired() override { return loaded[AppOpen] && appOpenExpired; }
  void ShowAppOpenAd(Action onOpening, Action onFailedToOpen, Action onClosed) override {
    Show(AppOpen, "ShowAppOpenAd", {std::move(onOpening), std::move(onFailedToOpen), std::move(onClosed)});
  }

  // The wrapper's answers to the last request of a format.
  void Load(Format format) {
    loaded[format] = true;
    requests[format].onLoaded();
  }
  void FailLoad(Format format, const std::string& error) { requests[format].onFailedToLoad(error); }
  // The wrapper's answers to the last show of a format.
  void Open(Format format) { shows[format].onOpening(); }
  void FailToOpen(Format format) { shows[format].onFailedToOpen(); }
  void Close(Format format) { shows[format].onClosed(); }
  void Reward() { rewardCallback(); }

  // How often the journal holds `line`.
  int Count(const std::string& line) const {
    int count = 0;
    for (const auto& entry : journal) count += entry == line ? 1 : 0;
    return count;
  }

  std::vector<std::string> journal;
  std::array<bool, 4> loaded{};
  bool appOpenExpired = false;

 private:
  struct Requested {
    Action onLoaded;
    ErrorAction onFailedToLoad;
  };
  struct Shown {
    Action onOpening;
    Action onFailedToOpen;
    Action onClosed;
  };

  void Request(Format format, const char* call, Action onLoaded, ErrorAction onFailedToLoad) {
    journal.push_back(call);
    loaded[format] = false;
    requests[format] = {std::move(onLoaded), std::move(onFailedToLoad)};
  }

  // With nothing loaded the app-open ad fails to open; the other formats close.
  void Show(Format format, const char* call, Shown shown) {
    journal.push_back(call);
    if (!loaded[format]) {
      (format == AppOpen ? shown.onFailedToOpen : shown.onClosed)();
      return;
    }
    loaded[format] = false;
    shows[format] = std::move(shown);
  }

  std::array<Requested, 4> requests;
  std::array<Shown, 4> shows;
  Action rewardCallback;
};

}  // namespace Orvane::Base::Ads::Testing
