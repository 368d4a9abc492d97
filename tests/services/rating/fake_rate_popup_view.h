/*
 * Replaces the rate popup's view and its stored state with fakes that tests can drive and observe.
 * A test raises the view's public events as if a button had been pressed; Close and the
 * repository's state changes append journal lines, which show their order across both objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/services/rating/i_rate_popup_view.h"
#include "src/services/rating/i_rate_state_repository.h"

namespace Orvane::Base::AppRate::Testing {

// Both write what happens to them into one journal shared with the test.
using Journal = std::shared_ptr<std::vector<std::string>>;

class FakeRatePopupView final : public Presentation::IRatePopupView {
 public:
  explicit FakeRatePopupView(Journal journal) : journal_(std::move(journal)) {}

  Engine::Event<ExitAction>& OnShow() override { return onShow; }
  Engine::Event<>& OnRate() override { return onRate; }
  Engine::Event<>& OnWrite() override { return onWrite; }
  Engine::Event<>& OnClose() override { return onClose; }
  // The action is moved into the event and the view keeps no copy, so a listener has to hold on to
  // it for later use.
  void ShowWith(ExitAction onExitAppForFeedback) override { onShow.Raise(std::move(onExitAppForFeedback)); }
  void Close() override { journal_->push_back("view: Close"); }

  Engine::Event<ExitAction> onShow;
  Engine::Event<> onRate;
  Engine::Event<> onWrite;
  Engine::Event<> onClose;

 private:
  Journal journal_;
};

class FakeRateStateRepository final : public Public::IRateStateRepository {
 public:
  explicit FakeRateStateRepository(Journal journal) : journal_(std::move(journal)) {}

  // A fixed answer that leaves no journal line, like the session count below.
  bool CouldRateNow() override { return true; }
  void RateAccepted() override { journal_->push_back("state: RateAccepted"); }
  void RateDeclined() override { journal_->push_back("state: RateDeclined"); }
  // The number goes into the line so that tests can check it: 6 gives "state: RateSnoozed(6)".
  void RateSnoozed(int sessionsToSnooze) override {
    journal_->push_back("state: RateSnoozed(" + std::to_string(sessionsToSnooze) + ")");
  }
  int GetSessionCount() override { return 3; }

 private:
  Journal journal_;
};

}  // namespace Orvane::Base::AppRate::Testing
