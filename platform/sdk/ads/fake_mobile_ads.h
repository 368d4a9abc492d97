/*
 * Stands in for the ads SDK in tests by splitting each request into two halves. The code under
 * test calls the IMobileAds interface, which writes a journal line and queues the callback; the
 * test then calls CompleteInitialize or an Answer method, which takes the oldest callback of that
 * kind and runs it. Banners are made at once and kept for the test to fetch, while full-screen ads
 * are made by the test and passed in with the answer. Sharing one journal puts the calls on the
 * SDK and on its ads in a single order.
 */
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/ads/mobile_ads.h"

// Test double of the ads SDK. Calls are recorded as readable lines, in one journal shared with the
// ads it made; loads and the start-up wait until the test answers them, on the thread the test
// chooses, and the test raises the ads' events itself. Safe from any thread.
namespace Sdk::Ads {

// Has a lock of its own, so ads and the SDK object can record from different threads without
// sharing any other lock. Lines hands out a copy, which later calls don't change.
class FakeJournal {
 public:
  void Record(std::string line) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> Lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// What the fake ads have in common: a name for the journal, a show-able flag, a response.
template <typename Interface>
class FakeAdBase : public Interface {
 public:
  FakeAdBase(std::shared_ptr<FakeJournal> journal, std::string name)
      : journal_(std::move(journal)), name_(std::move(name)) {}

  bool CanShowAd() const override { return canShow; }
  ResponseInfo GetResponseInfo() const override { return {name_ + "-response", "FakeAdapter"}; }
  void Destroy() override {
    canShow = false;
    journal_->Record(name_ + ".Destroy");
  }

  // Destroy clears this flag but Show leaves it alone, so a test that wants a used-up ad sets it
  // to false itself.
  std::atomic<bool> canShow{true};

 protected:
  std::shared_ptr<FakeJournal> journal_;
  std::string name_;
};

template <typename Interface>
class FakeFullScreenAd final : public FakeAdBase<Interface> {
 public:
  using FakeAdBase<Interface>::FakeAdBase;
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  void Show() override { this->journal_->Record(this->name_ + ".Show"); }
};

class FakeRewardedAd final : public FakeAdBase<IRewardedAd> {
 public:
  using FakeAdBase::FakeAdBase;
  void Show(std::function<void(Reward)> onUserEarnedReward) override {
    journal_->Record(name_ + ".Show");
    const std::lock_guard lock(mutex_);
    // Replaces the handler of an earlier Show; there is one slot, not a queue.
    onReward_ = std::move(onUserEarnedReward);
  }
  // Runs the reward handler of the last Show.
  void EarnReward(Reward reward) {
    // The handler is copied under the lock and run after it is released, so it may call Show again
    // without deadlocking on the mutex. The stored one stays in place, so a second EarnReward runs
    // it again.
    std::function<void(Reward)> onReward;
    {
      const std::lock_guard lock(mutex_);
      onReward = onReward_;
    }
    if (onReward) onReward(std::move(reward));
  }

 private:
  std::mutex mutex_;
  std::function<void(Reward)> onReward_;
};

using FakeInterstitialAd = FakeFullScreenAd<IInterstitialAd>;
using FakeAppOpenAd = FakeFullScreenAd<IAppOpenAd>;

class FakeBannerView final : public IBannerView {
 public:
  FakeBannerView(std::shared_ptr<FakeJournal> journal, std::string name)
      : journal_(std::move(journal)), name_(std::move(name)) {}

  void LoadAd(const AdRequest& request) override {
    // Tells only whether the request carried anything, not what: "banner1.LoadAd" or
    // "banner1.LoadAd(custom request)".
    journal_->Record(name_ + ".LoadAd" +
                     (request.keywords.empty() && request.extras.empty() ? "" : "(custom request)"));
  }
  void Show() override { journal_->Record(name_ + ".Show"); }
  void Hide() override { journal_->Record(name_ + ".Hide"); }
  void Destroy() override { journal_->Record(name_ + ".Destroy"); }
  ResponseInfo GetResponseInfo() const override { return {name_ + "-response", "FakeAdapter"}; }

 private:
  std::shared_ptr<FakeJournal> journal_;
  std::string name_;
};

class FakeMobileAds final : public IMobileAds {
 public:
  // The line is recorded before the callback is queued, so for a test on another thread the result
  // of CompleteInitialize, not the journal, tells whether a request was waiting. The load methods
  // below keep the same order.
  void Initialize(std::function<void(InitializationStatus)> onComplete) override {
    journal->Record("Initialize");
    const std::lock_guard lock(mutex_);
    initializations_.push_back(std::move(onComplete));
  }

  // Banners are named "banner1", "banner2", ... in the order they are made.
  std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                AdPosition position) override {
    std::shared_ptr<FakeBannerView> banner;
    {
      const std::lock_guard lock(mutex_);
      // The number comes from the list's size under the same lock as the insertion, so two threads
      // can't make banners of the same name.
      banner = std::make_shared<FakeBannerView>(journal, "banner" + std::to_string(banners_.size() + 1));
      banners_.push_back(banner);
    }
    // The position is written as its enum number: a standard banner at the bottom for unit "a"
    // gives "CreateBannerView(a, 320x50, 1)".
    journal->Record("CreateBannerView(" + adUnitId + ", " + std::to_string(size.width) + "x" +
                    std::to_string(size.height) + ", " + std::to_string(static_cast<int>(position)) + ")");
    return banner;
  }

  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<IInterstitialAd> onLoaded) override {
    RecordLoad("LoadInterstitialAd", adUnitId, request);
    Push(interstitials_, std::move(onLoaded));
  }
  void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<IRewardedAd> onLoaded) override {
    RecordLoad("LoadRewardedAd", adUnitId, request);
    Push(rewardeds_, std::move(onLoaded));
  }
  void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                     LoadCallback<IAppOpenAd> onLoaded) override {
    RecordLoad("LoadAppOpenAd", adUnitId, request);
    Push(appOpens_, std::move(onLoaded));
  }

  // Each answers the oldest waiting request of its kind on the calling thread; false if none waits.
  bool CompleteInitialize(InitializationStatus status) { return Complete(initializations_, std::move(status)); }
  // Ad and error reach the callback just as given, so a test can also play a failure without an
  // error by passing a null ad alone.
  bool AnswerInterstitial(std::shared_ptr<IInterstitialAd> ad, std::optional<AdError> error = std::nullopt) {
    return Complete(interstitials_, std::move(ad), std::move(error));
  }
  bool AnswerRewarded(std::shared_ptr<IRewardedAd> ad, std::optional<AdError> error = std::nullopt) {
    return Complete(rewardeds_, std::move(ad), std::move(error));
  }
  bool AnswerAppOpen(std::shared_ptr<IAppOpenAd> ad, std::optional<AdError> error = std::nullopt) {
    return Complete(appOpens_, std::move(ad), std::move(error));
  }

  // Counts from 0 while the names count from 1, so Banner(0) is "banner1"; an index past the last
  // banner gives null.
  std::shared_ptr<FakeBannerView> Banner(std::size_t index) const {
    const std::lock_guard lock(mutex_);
    return index < banners_.size() ? banners_[index] : nullptr;
  }

  // Public so that the test can read it and pass it to the full-screen ads it makes, which then
  // write into the same list.
  std::shared_ptr<FakeJournal> journal = std::make_shared<FakeJournal>();

 private:
  // Gives "LoadRewardedAd(a)" for a default request to unit "a", and "LoadRewardedAd(a, custom
  // request)" once it has keywords or extras.
  void RecordLoad(const std::string& operation, const std::string& adUnitId, const AdRequest& request) {
    journal->Record(operation + "(" + adUnitId +
                    (request.keywords.empty() && request.extras.empty() ? "" : ", custom request") + ")");
  }

  template <typename Callback>
  void Push(std::deque<Callback>& waiting, Callback callback) {
    const std::lock_guard lock(mutex_);
    waiting.push_back(std::move(callback));
  }

  template <typename Callback, typename... Args>
  bool Complete(std::deque<Callback>& waiting, Args&&... args) {
    // The request leaves the queue under the lock, but its callback runs after the lock is
    // released. A callback may therefore start another load, which goes to the back of the queue
    // and waits for its own answer.
    Callback callback;
    {
      const std::lock_guard lock(mutex_);
      if (waiting.empty()) return false;
      callback = std::move(waiting.front());
      waiting.pop_front();
    }
    // The queued callback must not be empty, since calling an empty std::function throws
    // std::bad_function_call.
    callback(std::forward<Args>(args)...);
    return true;
  }

  // Guards the queues and the banner list; the journal locks itself.
  mutable std::mutex mutex_;
  std::deque<std::function<void(InitializationStatus)>> initializations_;
  std::deque<LoadCallback<IInterstitialAd>> interstitials_;
  std::deque<LoadCallback<IRewardedAd>> rewardeds_;
  std::deque<LoadCallback<IAppOpenAd>> appOpens_;
  std::vector<std::shared_ptr<FakeBannerView>> banners_;
};

}  // namespace Sdk::Ads
