/*
 * Feeds pointer events straight to the colour wheel and compares its reports with a picture whose
 * colours can be worked out by hand. Two lists collect the reports: touches, which follow the
 * colour and position, and selections, which come when a lift chooses. A touch with a zero
 * position is the request to hide the indicator. Tests clear the lists or the log between steps
 * because they expect exact contents.
 */
#include "src/board/color_picker/color_wheel_widget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/board/color_picker/wheel_fixture.h"

namespace Tabula::Slate::Testing {
namespace {

using Engine::Color;
using Engine::LogLevel;
using Engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Equality lets gmock compare a report whole, and the stream operator makes a failed match
// readable.
struct Report {
  Color color;
  Vector2 position;
  bool operator==(const Report&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << report.color << " at " << report.position;
  }
};

class ColorWheelWidgetTest : public ::testing::Test, protected WheelFixture {
 protected:
  ColorWheelWidgetTest() {
    wheel->OnColorTouch.Subscribe([this](Color color, Vector2 position) { touches.push_back({color, position}); });
    wheel->OnColorSelected.Subscribe([this](Color color, Vector2 position) {
      selections.push_back({color, position});
    });
  }

  std::vector<Report> touches;
  std::vector<Report> selections;
};

TEST_F(ColorWheelWidgetTest, AMoveTakesTheBilinearColourUnderTheFingerAndShowsItOnTheOutline) {
  struct Case {
    Vector2 point;
    Report expected;
    const char* line;
  };
  // The picture's pixel centres sit at 0.25 and 0.75 of the wheel's sides, so (50, 25) is pure
  // red. At (100, 50) the four pixels weigh a quarter each, giving (1 + 0 + 0 + 1) / 4 = 0.5 in
  // red and likewise in green and blue; at (100, 25) just red and green mix.
  const Case cases[] = {
      {{50.0f, 25.0f}, {Red, {50.0f, 25.0f}}, "===== OnPointerMove: (0.25, 0.25)"},
      {{100.0f, 50.0f}, {Color(0.5f, 0.5f, 0.5f, 1.0f), {100.0f, 50.0f}}, "===== OnPointerMove: (0.5, 0.5)"},
      {{100.0f, 25.0f}, {Color(0.5f, 0.5f, 0.0f, 1.0f), {100.0f, 25.0f}}, "===== OnPointerMove: (0.5, 0.25)"},
      // Beyond the corner: the picture's edge, and the position held inside the wheel.
      {{260.0f, 130.0f}, {White, {200.0f, 100.0f}}, "===== OnPointerMove: (1, 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    touches.clear();
    log.Clear();
    wheel->OnPointerMove(At(c.point.x, c.point.y));
    EXPECT_THAT(touches, ElementsAre(c.expected));
    EXPECT_EQ(outline->effectColor(), c.expected.color);
    EXPECT_THAT(log.Messages(LogLevel::Debug), ElementsAre(c.line));
  }
  EXPECT_THAT(selections, IsEmpty());
}

TEST_F(ColorWheelWidgetTest, LiftingInsideChoosesTheColourLastSampledNotTheOneUnderTheLift) {
  wheel->OnPointerDown(At(50.0f, 25.0f));
  EXPECT_THAT(touches, IsEmpty());
  wheel->OnPointerMove(At(50.0f, 25.0f));
  touches.clear();
  log.Clear();
  // The point (150, 75) is the centre of the white pixel, so a fresh sample here would report
  // white instead of red.
  wheel->OnPointerUp(At(150.0f, 75.0f));
  EXPECT_THAT(touches, ElementsAre(Report{Red, {150.0f, 75.0f}}));
  EXPECT_THAT(selections, ElementsAre(Report{Red, {150.0f, 75.0f}}));
  EXPECT_THAT(log.Messages(LogLevel::Debug), ElementsAre("===== OnPointerUp: (150, 75) => True"));
}

TEST_F(ColorWheelWidgetTest, LiftingOnOrPastTheEdgeChoosesNothingAndAsksToHideTheIndicator) {
  wheel->SetColor(Blue, {10.0f, 10.0f});
  // The bounds themselves count as outside: x = 0 and y = 100 are refused just like x = -20. The
  // reports carry blue because SetColor also sets the last colour.
  for (const Vector2 point : {Vector2{0.0f, 50.0f}, Vector2{100.0f, 100.0f}, Vector2{-20.0f, 50.0f}}) {
    touches.clear();
    wheel->OnPointerUp(At(point.x, point.y));
    EXPECT_THAT(touches, ElementsAre(Report{Blue, {}})) << point;
  }
  EXPECT_THAT(selections, IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "===== OnPointerUp: (0, 50) => False"));
  EXPECT_TRUE(log.Contains(LogLevel::Debug, "===== OnPointerUp: (-20, 50) => False"));
}

TEST_F(ColorWheelWidgetTest, TheFingerLeavingTheWheelAsksToHideTheIndicator) {
  wheel->OnPointerMove(At(50.0f, 25.0f));
  touches.clear();
  wheel->OnPointerExit(At(300.0f, 25.0f));
  EXPECT_THAT(touches, ElementsAre(Report{Red, {}}));
}

TEST_F(ColorWheelWidgetTest, SetColorShowsTheColourAndHoldsThePositionInsideTheWheel) {
  // x is raised from -5 to 0, and y is cut from 400 to 100, the wheel's height.
  wheel->SetColor(Green, {-5.0f, 400.0f});
  EXPECT_EQ(outline->effectColor(), Green);
  EXPECT_THAT(touches, ElementsAre(Report{Green, {0.0f, 100.0f}}));
}

}  // namespace
}  // namespace Tabula::Slate::Testing
