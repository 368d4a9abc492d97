/*
 * Checks which touches the board's touch manager accepts as strokes and when it ends them. Each
 * test plays pointer samples through a Surface, then compares the begin and end counts, the number
 * of snapshots and the painted pixels. One frame runs per sample, so the counts can be checked
 * between any two steps of a stroke.
 */
#include "src/board/touch_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scene_building.h"
#include "tests/board/surface.h"

namespace Tabula::Slate::Testing {
namespace {

// A surface that also counts the touch manager's events.
class TouchManagerTest : public ::testing::Test {
 protected:
  TouchManagerTest() {
    surface.touchManager().OnTouchBegin.Subscribe([this] { ++begins; });
    surface.touchManager().OnTouchEnd.Subscribe([this] { ++ends; });
  }

  // Declared first, so that they outlive the surface, whose teardown may end a touch.
  int begins = 0;
  int ends = 0;
  Surface surface;
};

TEST_F(TouchManagerTest, ATouchOnAControlPaintsNothingAndRaisesNoSnapshot) {
  // The point lies inside the tool button, which covers 0 to 40 on both axes. The 2 graphics
  // counted below are the button and the board under it; a touch on the bare board counts 1.
  surface.Down({20, 20});
  EXPECT_TRUE(Engine::EnhancedTouchSupport::enabled());
  EXPECT_EQ(surface.touchManager().GetUiElementsClicked(), 2);
  EXPECT_FALSE(surface.touchManager().IsTouching());
  surface.Move({30, 10});
  surface.Hold(3);
  surface.Up();
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(surface.snapshotCount(), 0);
  EXPECT_TRUE(surface.Painted().empty());
}

TEST_F(TouchManagerTest, SlidingOntoAControlEndsTheStrokeAndSlidingBackStartsAnother) {
  surface.Down({100, 100});
  surface.Move({60, 60});
  // This sample lands on the button with the pointer still pressed, so the end comes from the
  // position and not from a release.
  surface.Move({20, 20});
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(surface.snapshotCount(), 1);
  surface.Move({25, 25});
  EXPECT_EQ(surface.snapshotCount(), 1);

  // At x 100 the pointer is clear of the button though y is still 20. It was never released, yet a
  // second begin is expected.
  surface.Move({100, 20});
  EXPECT_EQ(begins, 2);
  surface.Move({150, 20});
  surface.Up();
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(surface.snapshotCount(), 2);
  // The second stroke began where the finger came back: nothing joins it to the first.
  const PixelSet painted = surface.Painted();
  EXPECT_TRUE(painted.contains({100, 20}));
  // A line joining the last point on the button, (25, 25), to (100, 20) would pass x 70 at y 22,
  // close enough to show up here.
  EXPECT_FALSE(painted.contains({70, 20}));
}

TEST_F(TouchManagerTest, HidingTheScreenMidStrokeEndsItOnceAndNothingPaintsWhileHidden) {
  surface.Down({100, 100});
  surface.Move({120, 120});
  // No frame runs between this call and the checks, so the stroke has to end within the
  // deactivation itself.
  surface.screen().SetActive(false);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(surface.snapshotCount(), 1);
  const PixelSet before = surface.Painted();
  surface.Move({180, 250});
  surface.Hold(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(surface.Painted(), before);

  // Shown again under a finger still on the board: a new stroke, ended as usual.
  surface.screen().SetActive(true);
  // The touch is picked up again by a frame, not by the activation, hence one frame without moving
  // the pointer.
  surface.Hold(1);
  EXPECT_EQ(begins, 2);
  surface.Up();
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(surface.snapshotCount(), 2);
  // And torn down mid-stroke, the screen ends it once more on the way out.
  surface.Down({100, 100});
}

TEST_F(TouchManagerTest, GraphicsOfCanvasesAboveTheBoardsKeepTheirTouchesAndThoseBelowDoNot) {
  auto& scene = surface.screen().scene();
  auto& above = Engine::UI::Build::AddCanvas(scene, "overlay", 10, 200.0f);
  // On the 200 by 300 surface these anchors span x 150 to 200 and y 240 to 300, so the touch at
  // (175, 275) hits the button.
  Engine::UI::Build::AddArea(above, "resetButton", {0.75f, 0.8f}, {1.0f, 1.0f}).AddComponent<Engine::UI::Image>();
  auto& below = Engine::UI::Build::AddCanvas(scene, "backdrop", -10, 200.0f);
  Engine::UI::Build::AddArea(below, "backdrop", {0, 0}, {1, 1}).AddComponent<Engine::UI::Image>();

  surface.Down({175, 275});
  // The overlay button and the board make 2; the backdrop also covers this point but must not add
  // a third.
  EXPECT_EQ(surface.touchManager().GetUiElementsClicked(), 2);
  surface.Up();
  EXPECT_EQ(begins, 0);
  EXPECT_TRUE(surface.Painted().empty());

  surface.Down({100, 100});
  EXPECT_EQ(surface.touchManager().GetUiElementsClicked(), 1);
  surface.Up();
  EXPECT_EQ(begins, 1);
}

TEST_F(TouchManagerTest, AStrokeUnderWayWhenANativeViewAppearsEndsOnceAtItsLastPosition) {
  surface.Down({100, 100});
  surface.Move({120, 100});
  const auto view = Engine::NativeViews::Open();
  // The first frame that sees the open view also carries a move. A stroke that followed it would
  // cross (120, 150), which is checked below.
  surface.Move({120, 200});
  surface.Hold(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(surface.snapshotCount(), 1);
  EXPECT_FALSE(surface.Painted().contains({120, 150})) << "nothing of the move made over the view";
  surface.Up();
  Engine::NativeViews::Close(view);
  surface.Hold(1);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(TouchManagerTest, WithoutAPointerDeviceNothingCountsAndThePositionIsTheOrigin) {
  surface.Down({100, 100});
  // The press flag stays set, so only the missing device can end this touch.
  surface.LoseDevice();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(surface.touchManager().IsTouching());
  EXPECT_EQ(surface.touchManager().TouchPosition(), (Engine::Vector2{0, 0}));
  surface.Hold(2);
  EXPECT_EQ(begins, 1);
  // Following the fallback position would have drawn the stroke towards the origin.
  EXPECT_FALSE(surface.Painted().contains({0, 0}));
}

}  // namespace
}  // namespace Tabula::Slate::Testing
