/*
 * Raises a fake landing view's events and checks what LandingPresenter then does to the metrics,
 * the rate state, the board screen and the device's store page. The fake view, the fake rate
 * repository and the recording metrics service append to one shared journal, which makes the order
 * of calls across the three visible. Building the presenter already toggles the rate button, so a
 * test that looks at the journal afterwards clears it first.
 */
#include "src/landing/presentation/landing_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "platform/sdk/android_bridge/recording_java_bridge.h"
#include "platform/sdk/device/recording_device.h"
#include "tests/landing/presentation/screens_stand_in.h"
#include "tests/landing/project_store.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/services/rating/store_page_expectations.h"

namespace Tabula::Landing::Presentation {
namespace {

using Orvane::Base::AppRate::Domain::ShouldShowRateButton;
using Orvane::Base::Metrics::Public::MetricProperties;
using Orvane::Base::Metrics::Testing::MetricCall;
using Orvane::Base::Metrics::Testing::RecordingMetricsService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::shared_ptr<std::vector<std::string>>;

// Hands out its own public events, so that a test can raise them as if a button had been pressed,
// and keeps every ToggleRateButton value in order.
class FakeLandingView final : public ILandingView {
 public:
  explicit FakeLandingView(Journal journal) : journal(std::move(journal)) {}

  void Init() override {}
  void Show() override {}
  void Hide() override {}
  Engine::Event<>& OnNewProject() override { return newProject; }
  Engine::Event<>& OnRate() override { return rate; }
  void ToggleRateButton(bool enable) override {
    journal->push_back("view: ToggleRateButton(" + Engine::ToText(enable) + ")");
    toggles.push_back(enable);
    // Runs last, inside the presenter's call, so a test can look at the state of other objects at
    // the very moment the button changes.
    if (onToggle) onToggle();
  }

  Engine::Event<> newProject;
  Engine::Event<> rate;
  std::vector<bool> toggles;
  std::function<void()> onToggle;

 private:
  Journal journal;
};

// Answers with the fixed values it was built with. Accepting is only journalled and does not
// change a later CouldRateNow.
class FakeRateStateRepository final : public Orvane::Base::AppRate::Public::IRateStateRepository {
 public:
  FakeRateStateRepository(Journal journal, int sessions, bool couldRate)
      : journal(std::move(journal)), sessions(sessions), couldRate(couldRate) {}

  bool CouldRateNow() override { return couldRate; }
  void RateAccepted() override { journal->push_back("state: RateAccepted"); }
  void RateDeclined() override { journal->push_back("state: RateDeclined"); }
  void RateSnoozed(int) override { journal->push_back("state: RateSnoozed"); }
  int GetSessionCount() override { return sessions; }

 private:
  Journal journal;
  int sessions;
  bool couldRate;
};

class LandingPresenterTest : public ::testing::Test {
 protected:
  // The defaults are the smallest session count that shows the button, and permission to rate. One
  // repository serves both the rule and the presenter, so the decision and the acceptance concern
  // the same state. The view goes in by reference, and tests keep the presenter in a local
  // variable so that it is destroyed before the fixture's members.
  std::unique_ptr<LandingPresenter> Make(int sessions = 3, bool couldRate = true) {
    auto repository = std::make_shared<FakeRateStateRepository>(journal, sessions, couldRate);
    return std::make_unique<LandingPresenter>(view, screens.navigator,
                                              std::make_shared<Metrics::TabulaMetrics>(metrics), store.service,
                                              ShouldShowRateButton(repository), repository);
  }

  Engine::LogCapture log;
  // Must stay above view and metrics: members are initialised in declaration order, and both copy
  // this pointer while being built.
  Journal journal = std::make_shared<std::vector<std::string>>();
  Testing::ProjectStore store;
  Testing::Screens screens;
  FakeLandingView view{journal};
  std::shared_ptr<RecordingMetricsService> metrics = std::make_shared<RecordingMetricsService>("metrics", journal);
  std::shared_ptr<Sdk::Device::RecordingDevice> device = std::make_shared<Sdk::Device::RecordingDevice>();
  std::shared_ptr<Sdk::AndroidBridge::RecordingJavaBridge> bridge =
      std::make_shared<Sdk::AndroidBridge::RecordingJavaBridge>();
  // Puts the recorders in the shared slots for as long as the fixture lives. These two come after
  // the recorders they refer to, so they are destroyed before them.
  Sdk::ScopedInstance<Sdk::Device::IDevice> deviceInPlace{Sdk::Device::SharedDevice(), device};
  Sdk::ScopedInstance<Sdk::AndroidBridge::IJavaBridge> bridgeInPlace{Sdk::AndroidBridge::SharedBridge(), bridge};
};

TEST_F(LandingPresenterTest, TheRateButtonIsDecidedOnceWhenThePresenterIsBuilt) {
  // Both conditions are needed: two sessions are too few even when rating is allowed, and five do
  // not help when it is not. Three is the limit itself.
  const struct {
    int sessions;
    bool couldRate;
    bool shown;
  } cases[] = {{2, true, false}, {3, true, true}, {7, true, true}, {5, false, false}};
  for (const auto& c : cases) {
    view.toggles.clear();
    const auto presenter = Make(c.sessions, c.couldRate);
    // Comparing the whole vector also checks that building the presenter toggles the button
    // exactly once.
    EXPECT_EQ(view.toggles, std::vector<bool>{c.shown}) << c.sessions << " sessions, could rate " << c.couldRate;
  }
}

TEST_F(LandingPresenterTest, ANewProjectCountsTheStoredOnesAndOpensABlankBoard) {
  // One presenter serves both rounds, so the count has to be read when the event is raised, 0 and
  // then 2, and not when the presenter is built.
  const auto presenter = Make();
  for (const int stored : {0, 2}) {
    while (store.service->Count() < stored) store.Add({"p" + std::to_string(store.service->Count())});
    metrics->calls.clear();
    screens.board->shownWith.clear();

    view.newProject.Raise();

    EXPECT_EQ(
        metrics->calls,
        (std::vector<MetricCall>{{"LogEvent", {"new_project"}, MetricProperties{{"count", std::to_string(stored)}}}}));
    ASSERT_EQ(screens.board->shownWith.size(), 1u);
    EXPECT_FALSE(screens.board->shownWith.front().HasValue()) << "no project until the board closes";
    EXPECT_EQ(store.service->Count(), stored);
  }
}

TEST_F(LandingPresenterTest, RateReportsAcceptsHidesTheButtonAndThenOpensTheStorePageOnAndroid) {
  const auto presenter = Make();
  // Drops the toggle journalled while the presenter was being built, leaving only what the rate
  // event causes.
  journal->clear();
  // Set after Make, so it does not run for the first toggle. It is needed because the bridge keeps
  // its steps to itself, and the journal cannot show whether the store page came before or after
  // the button.
  view.onToggle = [this] { EXPECT_THAT(bridge->steps, IsEmpty()) << "the button goes before the store opens"; };

  view.rate.Raise();

  EXPECT_THAT(*journal, ElementsAre("metrics: Select", "state: RateAccepted", "view: ToggleRateButton(False)"));
  // These records were not cleared after Make, so the single call also shows that building the
  // presenter reports nothing.
  EXPECT_EQ(metrics->calls, (std::vector<MetricCall>{{"Select", {"rate", "ratePopup"}, {}}}));
  Orvane::Base::AppRate::Testing::ExpectStorePageRequested(log, *bridge, *device);
}

}  // namespace
}  // namespace Tabula::Landing::Presentation
