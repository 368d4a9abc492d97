/*
 * Tests the real popup view, built in a scene and connected to recorders through the dependency
 * container. The fixture registers configuration, rating state and metrics before it builds the
 * popup, so they can be resolved whenever they are looked up. The tests then open the popup
 * through a Navigator, press a button or the back key, and compare the journal and the popup's
 * active flag.
 */
#include "src/services/rating/rate_popup_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/scene/rate_popup.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/input/input.h"
#include "platform/engine/system/log.h"
#include "platform/engine/ui/button.h"
#include "platform/reactive/frame_scheduler.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/navigation/navigator.h"
#include "src/services/rating/app_rate_config.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/services/rating/fake_rate_popup_view.h"

namespace Orvane::Base::AppRate::Delivery {
namespace {

using Utils::DependencyManager;
using ::testing::ElementsAre;

class RatePopupViewTest : public ::testing::Test {
 protected:
  RatePopupViewTest() {
    DependencyManager::Clear();
    auto config = std::make_shared<AppRateConfig>();
    // Read back in the tests as RateSnoozed(2), which shows that the configured value reaches the
    // rating state.
    config->SessionsToSnooze = 2;
    DependencyManager::Register<AppRateConfig>(config);
    DependencyManager::Register<Public::IRateStateRepository>(
        std::shared_ptr<Public::IRateStateRepository>(std::make_shared<Testing::FakeRateStateRepository>(journal)));
    DependencyManager::Register<Metrics::Public::IMetricsService>(std::shared_ptr<Metrics::Public::IMetricsService>(
        std::make_shared<Metrics::Testing::RecordingMetricsService>("metrics", journal)));
    popup = Tabula::App::BuildRatePopupView(container);
  }
  ~RatePopupViewTest() override {
    DependencyManager::Clear();
    // The rate button's store page waits for the interface thread; it must not run in a later test.
    Rx::FrameScheduler::Instance().Reset();
  }

  // Returns null when no button has that name, so callers check the result before they use it.
  std::shared_ptr<Engine::UI::Button> ButtonNamed(const std::string& name) const {
    for (const auto& button : popup->gameObject()->GetComponentsInChildren<Engine::UI::Button>(true))
      if (button->gameObject()->name() == name) return button;
    return nullptr;
  }

  Testing::Journal journal = std::make_shared<std::vector<std::string>>();
  Engine::LogCapture log;
  Engine::Scene scene;
  // A reference into the scene, which must therefore be declared first and outlive it.
  Engine::GameObject& container = scene.CreateRoot("views");
  std::shared_ptr<RatePopupView> popup;
};

TEST_F(RatePopupViewTest, OpensThroughTheNavigatorAndEachButtonClosesItAfterItsChoice) {
  Navigation::Navigator navigator(container);
  // Leaves the popup hidden until it is opened, as the next check shows.
  navigator.InitializeViews();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->gameObject()->name(), "RatePopupView");

  struct Choice {
    const char* button;
    std::vector<std::string> journal;
  };
  // No close line is expected, since the real view does not write to the journal; closing is seen
  // from the active flag. Only the write and rate buttons run the exit action, and it comes last.
  const Choice choices[] = {
      {"closeButton", {"metrics: Select", "state: RateSnoozed(2)"}},
      {"writeButton", {"metrics: Select", "state: RateDeclined", "exit"}},
      {"rateButton", {"metrics: Select", "state: RateAccepted", "exit"}},
  };
  // The same popup serves all three rounds, so this also shows that it can be opened again after
  // closing itself.
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.button);
    journal->clear();
    // The callback gives the view this showing's exit action.
    navigator.OpenPopup<RatePopupView>([this](RatePopupView& view) {
      view.ShowWith([this] { journal->push_back("exit"); });
    });
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    const auto button = ButtonNamed(choice.button);
    ASSERT_TRUE(button);
    button->onClick.Raise();
    EXPECT_EQ(*journal, choice.journal);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
  }
  navigator.DismissPopup();  // hides the popup that closed itself once more
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RatePopupViewTest, TheBackKeyClosesItForNowAsTheCloseButtonDoes) {
  Navigation::Navigator navigator(container);
  navigator.InitializeViews();
  navigator.OpenPopup<RatePopupView>(
      [this](RatePopupView& view) { view.ShowWith([this] { journal->push_back("exit"); }); });
  journal->clear();
  // One frame with the back key up comes before one with it down, so the scene sees the key go
  // down rather than already held.
  for (const bool back : {false, true}) {
    Engine::Input::BeginFrame(Engine::InputState{true, false, {}, {}, back});
    scene.Update();
  }
  // The input state is static, so a key left down would carry over into later tests.
  Engine::Input::Reset();
  EXPECT_EQ(*journal, (std::vector<std::string>{"metrics: Select", "state: RateSnoozed(2)"}));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RatePopupViewTest, EventsNobodyListensToDoNothing) {
  // InitializeViews has not been called here. The same event leaves a metrics line and a state
  // line in the first test, but nothing in this one.
  popup->OnWrite().Raise();
  // An empty exit action has to be accepted, and Close has to work on a popup that no navigator
  // opened.
  popup->ShowWith({});
  popup->Close();
  EXPECT_TRUE(journal->empty());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Orvane::Base::AppRate::Delivery
