/*
 * Drives the colour picker popup through simulated pointer events and button clicks, then checks
 * what it tells its caller, its screen objects and the metrics. The fixture puts the popup on the
 * canvas itself, so the canvas being active means that the popup is open. Picked colours reach the
 * picks list through the callback given to ShowWith, while metrics calls go to a recording service
 * registered before the popup is built. The dependency registry is shared by the whole program, so
 * it is cleared before and after a test.
 */
#include "src/board/color_picker/color_picker_popup_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/ui/button.h"
#include "src/frame/container/dependency_manager.h"
#include "tests/board/color_picker/wheel_fixture.h"
#include "tests/services/metrics/recording_metrics_service.h"

namespace Tabula::Slate::Testing {
namespace {

using Engine::Color;
using Engine::LogLevel;
using Orvane::Utils::DependencyManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Color Purple{0.5f, 0.0f, 0.5f, 1.0f};
constexpr Color Pink{1.0f, 0.5f, 0.75f, 1.0f};

class ColorPickerPopupViewTest : public ::testing::Test, protected WheelFixture {
 protected:
  ColorPickerPopupViewTest() {
    DependencyManager::Clear();
    DependencyManager::Register(std::make_shared<Metrics::TabulaMetrics>(metrics));
    Delivery::ColorPickerPopupLayout layout;
    auto& indicatorObject = wheel->gameObject()->AddChild("wheelIndicator");
    layout.wheelIndicatorTransform = indicatorObject.AddComponent<Engine::UI::RectTransform>();
    layout.wheelIndicator = indicatorObject.AddComponent<Engine::UI::Image>();
    layout.colorWheel = wheel;
    layout.closeButton = canvas.AddChild("closeButton").AddComponent<Engine::UI::Button>();
    // The buttons are stored in this order, so presetButtons[1] is the pink one.
    for (Color color : {Purple, Pink}) {
      auto& preset = canvas.AddChild("preset");
      presetButtons.push_back(preset.AddComponent<Engine::UI::Button>());
      layout.presetWidgets.push_back(preset.AddComponent<Delivery::ColorPresetWidget>(presetButtons.back(), color));
    }
    // Taken before the layout is moved into the popup, since its pointers can't be relied on
    // afterwards.
    indicator = layout.wheelIndicator;
    indicatorRect = layout.wheelIndicatorTransform;
    popup = canvas.AddComponent<Delivery::ColorPickerPopupView>(std::move(layout));
    popup->Init();
  }
  ~ColorPickerPopupViewTest() override { DependencyManager::Clear(); }

  void Show(Color current) {
    popup->ShowWith([this](Color color) { picks.push_back(color); }, current);
  }
  bool Open() const { return canvas.activeSelf(); }
  bool IndicatorShown() const { return indicator->gameObject()->activeSelf(); }
  // The wheel under a finger that slides to a point and lifts there.
  void SlideAndLift(float x, float y) {
    // The move is needed because a press alone samples no colour, and the lift chooses the colour
    // sampled last.
    wheel->OnPointerDown(At(x, y));
    wheel->OnPointerMove(At(x, y));
    wheel->OnPointerUp(At(x, y));
  }

  std::shared_ptr<Orvane::Base::Metrics::Testing::RecordingMetricsService> metrics =
      std::make_shared<Orvane::Base::Metrics::Testing::RecordingMetricsService>();
  std::vector<std::shared_ptr<Engine::UI::Button>> presetButtons;
  std::shared_ptr<Engine::UI::Image> indicator;
  std::shared_ptr<Engine::UI::RectTransform> indicatorRect;
  std::shared_ptr<Delivery::ColorPickerPopupView> popup;
  std::vector<Color> picks;
};

TEST_F(ColorPickerPopupViewTest, ItWaitsHiddenAndEachShowingIsReported) {
  EXPECT_FALSE(Open());
  Show(Blue);
  Show(Blue);
  EXPECT_TRUE(Open());
  // Showing an open popup again is reported too, and Init reports nothing: two calls to Show make
  // exactly two records.
  EXPECT_EQ(metrics->calls.size(), 2u);
  EXPECT_EQ(metrics->calls.back().arguments.front(), "color_picker_opened");
  EXPECT_EQ(outline->effectColor(), Blue) << "the ring shows the tool's colour";
  EXPECT_FALSE(IndicatorShown()) << "no wheel choice yet";
}

TEST_F(ColorPickerPopupViewTest, APresetChoosesItsColourClosesAndForgetsTheWheelSpot) {
  Show(Blue);
  wheel->OnPointerMove(At(50.0f, 25.0f));
  ASSERT_TRUE(IndicatorShown());
  presetButtons[1]->onClick.Raise();
  EXPECT_THAT(picks, ElementsAre(Pink));
  EXPECT_FALSE(Open());
  Show(Blue);
  EXPECT_FALSE(IndicatorShown());
}

TEST_F(ColorPickerPopupViewTest, AWheelChoiceLeavesTheIndicatorThereForTheNextOpeningInTheToolsColour) {
  Show(Blue);
  // Cleared so that the position line found below can't come from the opening itself.
  log.Clear();
  SlideAndLift(50.0f, 25.0f);
  EXPECT_THAT(picks, ElementsAre(Red));
  EXPECT_FALSE(Open());
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "====== .anchoredPosition = (50,25)"));

  Show(Green);
  EXPECT_TRUE(IndicatorShown());
  EXPECT_EQ(indicatorRect->anchoredPosition(), (Engine::Vector2{50.0f, 25.0f}));
  // The place is kept from the red choice, but the tint is the colour given to this showing.
  EXPECT_EQ(indicator->color(), Green);
}

TEST_F(ColorPickerPopupViewTest, LiftingOffTheWheelChoosesNothingAndLeavesThePopupOpen) {
  Show(Blue);
  wheel->OnPointerMove(At(50.0f, 25.0f));
  wheel->OnPointerExit(At(300.0f, 25.0f));
  EXPECT_FALSE(IndicatorShown());
  // The lift lands 100 units to the right of the wheel, so it must not choose the red sampled
  // earlier.
  wheel->OnPointerUp(At(300.0f, 25.0f));
  EXPECT_THAT(picks, IsEmpty());
  EXPECT_TRUE(Open());
  popup->Hide();
  Show(Blue);
  EXPECT_FALSE(IndicatorShown()) << "the spot was forgotten when the finger left";
}

TEST_F(ColorPickerPopupViewTest, TheCloseButtonClosesWithoutAChoice) {
  Show(Blue);
  wheel->OnPointerMove(At(50.0f, 25.0f));
  // Finds the close button because the fixture adds it before the presets; reaching a preset's
  // button first would add a pick.
  popup->gameObject()->GetComponentInChildren<Engine::UI::Button>()->onClick.Raise();
  EXPECT_FALSE(Open());
  EXPECT_THAT(picks, IsEmpty());
}

}  // namespace
}  // namespace Tabula::Slate::Testing
