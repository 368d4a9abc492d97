/*
 * Checks dragging, flicking and clamping of a scrolled list by feeding pointer states into the
 * frame loop. The helpers set the pointer fields and then step one frame; the input phase passes
 * the fields on, and the event system, scroll rect and grid react to them. Tests read the outcome
 * as the screen height of the content's top edge, the normalized position, or the number of row
 * clicks. With ten rows the content is 2000 pixels tall in a 1000 pixel viewport, so its top can
 * travel from 1500 to 2500.
 */
#include "platform/engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/grid_layout_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"
#include "tests/support/frame_stepper.h"

namespace Engine::UI {
namespace {

// A list of 200-pixel rows in an 800 x 1000 pixel viewport (screen 100 .. 900 across, 500 .. 1500
// up) on a canvas of two pixels a unit, run through the real frame loop and event system.
class ScrollRectTest : public ::testing::Test {
 protected:
  static constexpr float ViewTop = 1500;
  static constexpr float ViewBottom = 500;
  static constexpr float RowPixels = 200;

  // Screen and input are shared by the whole program, so they are reset before anything is built
  // on them.
  explicit ScrollRectTest(int rows = 10) {
    Screen::Reset();
    Screen::SetSize(1000, 2000);
    Input::Reset();
    // Runs in each frame and reads the fields at that moment, so changing them has no effect until
    // a frame is stepped.
    frames.application().SetInputPhase([this] { Input::BeginFrame(InputState{true, pressed, position, {}, false}); });

    auto& canvas = scene().CreateRoot("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>()->SetScaleFactor(2);
    canvas.AddComponent<GraphicRaycaster>();
    scene().CreateRoot("events").AddComponent<EventSystem>();

    auto& viewport = Build::AddArea(canvas, "viewport", {0, 0}, {0, 0}, {50, 250}, {450, 750});
    viewport.AddComponent<Image>()->SetColor({0, 0, 0, 0});
    viewport.AddComponent<RectMask2D>();
    scroll = viewport.AddComponent<ScrollRect>();
    // Anchored to the viewport's top edge, so that rows added by the grid extend the content
    // downwards.
    content = Build::AddArea(viewport, "content", {0, 1}, {1, 1}).GetComponent<RectTransform>();
    scroll->SetContent(content);
    auto grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    // A cell is 400 x 100 units, which makes 800 x 200 pixels: the full width of the viewport and
    // one row high.
    grid->SetCellSize({400, RowPixels / 2});
    for (int row = 0; row < rows; ++row) AddRow();
    // One frame lets the layout settle, so that tests start with the content at its full height.
    frames.Frames(1);
  }

  // The objects go first, while the members their click handlers refer to still exist; then the
  // shared devices are reset for the next test.
  ~ScrollRectTest() override {
    frames.application().scene().DestroyAll();
    Screen::Reset();
    Input::Reset();
  }

  Scene& scene() { return frames.application().scene(); }

  void AddRow() {
    auto& row = content->gameObject()->AddChild("row" + std::to_string(content->gameObject()->children().size()));
    row.AddComponent<RectTransform>();
    row.AddComponent<Image>();
    row.AddComponent<Button>()->onClick.Subscribe([this] { ++clicks; });
  }

  // All presses are at x = 500, the middle of the viewport, so only the height matters.
  void Press(float y) {
    position = {500, y};
    pressed = true;
    frames.Frames(1);
  }
  void MoveTo(float y) {
    position = {500, y};
    frames.Frames(1);
  }
  void Release() {
    pressed = false;
    frames.Frames(1);
  }

  // Rises as the list is scrolled down: 1500 shows the first row, 2500 the last.
  float ContentTop() const {
    const Rect rect = content->WorldRect();
    return rect.y + rect.height;
  }

  Orvane::Testing::FrameStepper frames;
  std::shared_ptr<ScrollRect> scroll;
  std::shared_ptr<RectTransform> content;
  bool pressed = false;
  Vector2 position;
  int clicks = 0;
};

// Pressing at 1000 and moving to 1100 lifts the content by 100. At 2200 it is held at 2500, and
// going back to 2100 lowers it by those 100 pixels to 2400, although the pointer is still beyond
// the place where the end was reached.
TEST_F(ScrollRectTest, ContentFollowsTheDragInScreenPixelsAndStopsAtBothEnds) {
  ASSERT_FLOAT_EQ(ContentTop(), ViewTop);
  ASSERT_FLOAT_EQ(content->WorldRect().height, 10 * RowPixels);

  struct Step {
    float pointerY;
    float contentTop;
  };
  Press(1000);
  // Under the threshold nothing moves; past it the whole distance from the press counts. Beyond
  // an end the content waits there and follows again as soon as the pointer turns back.
  for (const auto& [pointerY, contentTop] : {Step{1005, 1500}, Step{1020, 1520}, Step{1100, 1600}, Step{1300, 1800},
                                             Step{1900, 2400}, Step{1990, 2490}, Step{1995, 2495}, Step{1900, 2400},
                                             Step{1990, 2490}, Step{1990, 2490}, Step{2200, 2500}, Step{2100, 2400},
                                             Step{100, 1500}, Step{150, 1550}}) {
    MoveTo(pointerY);
    EXPECT_FLOAT_EQ(ContentTop(), contentTop) << "pointer at " << pointerY;
  }
  // The top is at 1550, 50 of the 1000 pixels of travel from the start, which leaves 1 - 0.05.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.95f, 1e-5f);
  MoveTo(2000);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

// Position 1 is the top of the list and 0 its end, so the content's top is 1500 + (1 - position) x
// 1000. Values outside 0 .. 1 are limited to the nearer end.
TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContentBetweenItsEnds) {
  for (const auto& [normalized, contentTop] : {std::pair{0.0f, 2500.0f}, {0.5f, 2000.0f}, {1.0f, 1500.0f},
                                               {-1.0f, 2500.0f}, {3.0f, 1500.0f}}) {
    scroll->SetVerticalNormalizedPosition(normalized);
    frames.Frames(1);
    EXPECT_FLOAT_EQ(ContentTop(), contentTop) << normalized;
  }
}

// Three rows make 600 pixels, less than the 1000 of the viewport, so there is no distance to
// scroll.
class ShortScrollRectTest : public ScrollRectTest {
 protected:
  ShortScrollRectTest() : ScrollRectTest(3) {}
};

TEST_F(ShortScrollRectTest, ContentShorterThanTheViewportStaysAtTheTop) {
  Press(1000);
  for (const float y : {1300.0f, 700.0f, 1000.0f}) {
    MoveTo(y);
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop) << y;
  }
  Release();
  frames.Frames(30);
  EXPECT_FLOAT_EQ(ContentTop(), ViewTop);
  // Without any travel the position reads 1, the same as at the top.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

// Passing the threshold once is enough to lose the click: "drag and back" ends where it was
// pressed and still counts none. The wobble stays within 4 pixels and remains a tap.
TEST_F(ScrollRectTest, ATapClicksTheRowButADragScrollsInsteadOfClicking) {
  struct Case {
    const char* name;
    std::vector<float> moves;
    int clicks;
    float contentTop;
  };
  for (const auto& test : {Case{"tap", {}, 1, 1500}, Case{"wobble under the threshold", {1004, 996}, 1, 1500},
                           Case{"drag", {1030, 1100}, 0, 1600}, Case{"drag and back", {1050, 1000}, 0, 1500}}) {
    // The cases share one fixture, so the place and the counter left by the previous case are put
    // back first.
    scroll->SetVerticalNormalizedPosition(1);
    clicks = 0;
    Press(1000);
    for (const float y : test.moves) MoveTo(y);
    frames.Frames(60);  // held still: nothing to glide with after the release
    Release();
    EXPECT_EQ(clicks, test.clicks) << test.name;
    EXPECT_FLOAT_EQ(ContentTop(), test.contentTop) << test.name;
  }
}

// The gentle flick drags 5 x 20 = 100 pixels and comes to rest on the way; the hard one drags 500
// and glides on until the end stops it.
TEST_F(ScrollRectTest, AfterAFlickTheContentGlidesOnSlowsDownAndStopsWithinTheEnds) {
  struct Case {
    const char* name;
    float pixelsPerFrame;
    bool reachesTheEnd;
  };
  for (const auto& [name, pixelsPerFrame, reachesTheEnd] : {Case{"gentle", 20, false}, Case{"hard", 100, true}}) {
    scroll->SetVerticalNormalizedPosition(1);
    Press(600);
    for (int step = 1; step <= 5; ++step) MoveTo(600 + pixelsPerFrame * static_cast<float>(step));
    Release();
    const float released = ContentTop();
    frames.Frames(1);
    float previous = ContentTop();
    EXPECT_GT(previous, released) << name << ": it glides on";
    frames.Frames(10);
    const float step = ContentTop() - previous;
    EXPECT_GT(step, 0) << name;
    previous = ContentTop();
    frames.Frames(10);
    // The hard flick may meet the end during these frames, so slowing down is compared for the
    // gentle one only.
    if (!reachesTheEnd) {
      EXPECT_LT(ContentTop() - previous, step) << name << ": it slows down";
    }
    frames.Frames(300);
    EXPECT_EQ(scroll->velocity(), Vector2{}) << name;
    const float rest = ContentTop();
    frames.Frames(10);
    EXPECT_FLOAT_EQ(ContentTop(), rest) << name;
    EXPECT_GE(rest, ViewTop) << name;
    // The upper bound is 1500 + 2000 - 1000 = 2500, where the content's bottom meets the
    // viewport's.
    EXPECT_LE(rest, ViewTop + 10 * RowPixels - (ViewTop - ViewBottom)) << name;
    EXPECT_EQ(scroll->verticalNormalizedPosition() == 0, reachesTheEnd) << name;
  }
}

// The first press becomes a drag and adds no click. The second catches the gliding content, which
// must neither move while held nor go on after the release.
TEST_F(ScrollRectTest, ANewPressStopsTheGlide) {
  Press(600);
  for (const float y : {620.0f, 640.0f, 660.0f, 680.0f}) MoveTo(y);
  Release();
  frames.Frames(3);
  Press(1000);
  const float held = ContentTop();
  frames.Frames(20);
  Release();
  frames.Frames(20);
  EXPECT_FLOAT_EQ(ContentTop(), held);
  EXPECT_EQ(clicks, 1) << "the press was a tap on a row";
}

// Seven rows are 1400 pixels. Were the top left at 2500, the bottom would hang at 1100, 600 above
// the viewport's lower edge; the content has to come down to a top of 1900 within the single
// frame.
TEST_F(ScrollRectTest, ContentThatShrinksIsBroughtBackWithinTheEndsInTheSameFrame) {
  scroll->SetVerticalNormalizedPosition(0);
  frames.Frames(1);
  ASSERT_FLOAT_EQ(ContentTop(), 2500);
  for (int row = 0; row < 3; ++row) scene().Destroy(*content->gameObject()->Child(static_cast<std::size_t>(row)));
  frames.Frames(1);
  EXPECT_FLOAT_EQ(content->WorldRect().height, 7 * RowPixels);
  EXPECT_FLOAT_EQ(content->WorldRect().y, ViewBottom);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace Engine::UI
