/*
 * Drives the whole board screen with scripts of clicks, taps and waits, then reads the outcome
 * from the board's pixels, the tool panel's transforms and tints, the recorded analytics events
 * and the stored projects. Within a test the scripts add up: each starts from the tools, panel and
 * board that the one before left. The back button stores the board, which a test then reads
 * through the project service or reopens by index. Screen and board positions both count y from
 * the bottom, and they agree only while the board has the screen's size, 540 by 1200.
 */
#include "src/board/delivery/slate_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/scene/reachable_at_rest.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/board/delivery/slate_scene.h"
#include "tests/board/pixels.h"
#include "tests/support/picture.h"

namespace Tabula::Slate::Testing {
namespace {

using Engine::Color;
using Engine::Color32;
using ::testing::ElementsAre;


// Each test gets a fresh scene over its own scratch folder, so the first project it stores or adds
// has index 0.
class SlateViewTest : public ::testing::Test {
 protected:
  SlateViewTest() {
    scene.OpenNewDrawing();
    // Positions are compared exactly further on, so the screen gets half a second to come to rest
    // first.
    scene.Run("wait 0.5");
  }

  Color Tint(std::string_view icon) { return scene.Find(icon).GetComponent<Engine::UI::Image>()->color(); }
  float LocalX(std::string_view path) {
    return scene.Find(path).GetComponent<Engine::UI::RectTransform>()->localPosition().x;
  }
  // Walks the recorded calls in order, so the result is the history of selections, repeats
  // included. It relies on each call having at least one argument and on the event's first
  // property holding a string; std::get throws for another type.
  std::vector<std::string> Brushes() const {
    std::vector<std::string> brushes;
    for (const auto& call : scene.metrics->calls)
      if (call.arguments.front() == "brush_selected")
        brushes.push_back(std::get<std::string>(call.properties->front().second));
    return brushes;
  }

  SlateScene scene;
};

TEST_F(SlateViewTest, ItStartsWithABlackPenOfRadiusFourUnderTheSelector) {
  EXPECT_THAT(Brushes(), ElementsAre("Pen")) << "once, at initialisation";
  EXPECT_EQ(LocalX("toolSelector"), LocalX("penToolButton"));
  EXPECT_EQ(Tint("penIcon"), Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Tint("colorIcon"), Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Tint("chalkIcon"), Color(0.8f, 0.0f, 0.0f, 1.0f)) << "red, darkened";
  scene.Run("tap 200 700");
  // The edge is exclusive: 203 lies 3 from the tap at 200 and is painted, 204 lies exactly 4 away
  // and stays white.
  EXPECT_EQ(scene.BoardPixel(203, 700), Black);
  EXPECT_EQ(scene.BoardPixel(204, 700), White);
}

TEST_F(SlateViewTest, TheEraserTakesTheBrushButtonsOutOfReachAndThePenBringsThemBack) {
  // The last point is given twice because a stroke's paint runs only to about the midpoint of its
  // last two samples; with both at 400 the line reaches its end.
  const std::string line = StrokeScript({{100, 500}, {250, 500}, {400, 500}, {400, 500}});
  // The line is drawn with the starting radius. The stroke button is pressed while the pen is
  // still current, which takes the pen to step 2 before the eraser replaces it.
  scene.Run(line + "click strokeButton\nclick eraserButton\nwait 0.5\n");
  ASSERT_EQ(scene.BoardPixel(250, 500), Black);
  EXPECT_EQ(LocalX("brushButtonsContent"), Delivery::SlateView::BrushButtonsHiddenX);
  EXPECT_EQ(LocalX("toolSelector"), LocalX("eraserButton"));
  auto& group = *scene.Find("brushButtonsContent").GetComponent<Engine::UI::CanvasGroup>();
  EXPECT_EQ(group.alpha(), 0.0f);
  // Were a press still to advance the pen, its step would go round from 2 to 0 and the last
  // reported value would change.
  scene.Run("click colorButton\nframes 1\nclick strokeButton\n");
  EXPECT_FALSE(scene.Active("ColorPickerPopupView"));
  EXPECT_EQ(scene.LastParameter("stroke_selected", "stroke"), "2") << "the pen's press before the eraser";

  // The same script now runs with the eraser, so it passes over the pixels the pen has painted.
  scene.Run(line);
  EXPECT_EQ(scene.BoardPixel(250, 500), White) << "erased";
  scene.Run("click penToolButton\nwait 0.5\n");
  EXPECT_EQ(LocalX("brushButtonsContent"), Delivery::SlateView::BrushButtonsShownX);
  EXPECT_EQ(group.alpha(), 1.0f);
  EXPECT_TRUE(group.interactable());
  EXPECT_THAT(Brushes(), ElementsAre("Pen", "Eraser", "Pen"));
  scene.Run("tap 200 800");
  // 205 is 5 away from the tap at 200; 206 is exactly 6 away and so outside.
  EXPECT_EQ(scene.BoardPixel(205, 800), Black) << "the pen kept its step, radius 6";
  EXPECT_EQ(scene.BoardPixel(206, 800), White);
}

TEST_F(SlateViewTest, AColourOrStrokeTapWhileTheEraserIsCurrentDoesNothing) {
  // Reach the buttons anyway, as a layout without the fade would let a finger do.
  scene.Find("brushButtonsContent").GetComponent<App::ReachableAtRest>()->SetEnabled(false);
  // No stroke press comes before the eraser here, so there is no earlier stroke event for the
  // check below to pick up.
  scene.Run("click eraserButton\nwait 0.5\nclick colorButton\nframes 1\nclick strokeButton\n");
  EXPECT_FALSE(scene.Active("ColorPickerPopupView"));
  EXPECT_EQ(scene.LastParameter("stroke_selected", "stroke"), "");
}

TEST_F(SlateViewTest, TheHandleTogglesThePanelWhichSlidesAwayButLeavesTheHandleInReach) {
  auto& animator = *scene.Find("toolPanel").GetComponent<Engine::UI::Animator>();
  // Taken before the first click: it is the baseline both for the drop of more than 200 pixels and
  // for the exact return at the end.
  const float openTop = scene.CentreOf("togglePanelButton").y;
  scene.Run("click togglePanelButton\nwait 0.5\n");
  EXPECT_FALSE(animator.GetBool("opened"));
  EXPECT_EQ(scene.LastParameter("panel_toggle", "state"), "False");
  const float closedHandle = scene.CentreOf("togglePanelButton").y;
  EXPECT_LT(closedHandle, openTop - 200.0f);
  EXPECT_GT(closedHandle, 0.0f) << "still on the screen";
  EXPECT_LT(scene.CentreOf("penToolButton").y, 0.0f) << "the tools are below the screen";
  scene.Run("tap 270 150");
  EXPECT_EQ(scene.BoardPixel(270, 150), Black) << "the board is free where the panel was";

  scene.Run("click togglePanelButton\nwait 0.5\n");
  EXPECT_TRUE(animator.GetBool("opened"));
  EXPECT_EQ(scene.LastParameter("panel_toggle", "state"), "True");
  EXPECT_FLOAT_EQ(scene.CentreOf("togglePanelButton").y, openTop);
}

TEST_F(SlateViewTest, TapsOnThePanelNeverPaint) {
  // Read while the panel is at rest and open. The position holds again for the tap below because
  // the panel is closed and reopened with a wait after each click.
  const auto clear = scene.CentreOf("clearButton");
  scene.Run(
      "click togglePanelButton\nwait 0.5\nclick togglePanelButton\nwait 0.5\nclick chalkToolButton\nclick "
      "penToolButton\n");
  scene.Run("tap " + std::to_string(clear.x - 60.0f) + " " + std::to_string(clear.y) + "\n");
  // The whole board is searched, not just the tapped spot, since a click on any of the buttons
  // could have painted underneath it.
  const auto pixels = scene.BoardPixels();
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](Color32 pixel) { return pixel == White; }));
  EXPECT_FALSE(scene.Active("undoButton")) << "no stroke, no snapshot";
}

TEST_F(SlateViewTest, ANewDrawingAfterAStoredOneStartsWhiteAndKeepsTheTools) {
  // One press takes the chalk to step 2, which the end of the test builds on.
  scene.Run("click chalkToolButton\nclick strokeButton\n" + StrokeScript({{100, 700}, {200, 700}, {300, 700}}));
  // Leaving by the back button stores the drawing, which makes it the project at index 0 opened
  // next.
  scene.Run("click backButton\n");
  scene.OpenProject(0);
  scene.Run("wait 0.5");
  EXPECT_NE(scene.BoardPixel(200, 700), White) << "the stored drawing";
  scene.Run("click backButton\n");
  scene.OpenNewDrawing();
  scene.Run("wait 0.5");
  EXPECT_EQ(scene.BoardPixel(200, 700), White);
  EXPECT_EQ(LocalX("toolSelector"), LocalX("chalkToolButton"));
  // The colour icon shows the current brush's colour at full strength, while the chalk's own icon
  // is darkened to 0.8.
  EXPECT_EQ(Tint("colorIcon"), Color(1.0f, 0.0f, 0.0f, 1.0f));
  scene.Run("click strokeButton\n");
  // One more press goes round from 2 to 0; tools that had been reset would report 2 again, as
  // after the first press.
  EXPECT_EQ(scene.LastParameter("stroke_selected", "stroke"), "0") << "on from the chalk's step 2";
}

// A drawing made on a phone with twice this screen's pixels keeps every one of them: it opens at its
// own size, shows scaled to the screen, takes the pen at the board pixel under the finger and is
// stored at its size again.
TEST_F(SlateViewTest, ABoardStoredAtAnotherSizeIsDrawnOnAtItsOwnSizeAndStoredAtIt) {
  const Color32 blue(0, 0, 200, 255);
  auto board = std::make_shared<Engine::Texture2D>(1080, 2400, Engine::TextureFormat::RGB24, false);
  board->SetPixels32(std::vector<Color32>(1080 * 2400, White));
  // A row one pixel high at 2000 belongs at screen row 1000, so it shows both the scale and any
  // blending with its white neighbours.
  for (int x = 0; x < 1080; ++x) board->SetPixel(x, 2000, blue);
  board->Apply();
  scene.projects->Add("phone", board);
  scene.OpenProject(0);
  // Two taps make two strokes, which is what lets the warning check below tell one message for the
  // board from one for each stroke.
  scene.Run("wait 0.5\ntap 200 700\ntap 300 800\nscreenshot shown.png\n");

  EXPECT_EQ(scene.BoardPixels().size(), 1080u * 2400u);
  // The tap at (200, 700) lands on board pixel (400, 1400). The radius is not scaled: 403 is 3
  // away and black, 404 is 4 away and white.
  EXPECT_EQ(scene.BoardPixel(403, 1400), Black) << "radius four at twice the finger's position";
  EXPECT_EQ(scene.BoardPixel(404, 1400), White);
  EXPECT_EQ(scene.BoardPixel(203, 700), White) << "not where the finger is on the screen";
  const auto shown = Orvane::Testing::Picture::Read(scene.outDir() / "shown.png");
  EXPECT_EQ(shown.At(270, 1000), (Orvane::Testing::Rgb{0, 0, 200})) << "the blue row, halved";
  EXPECT_EQ(shown.At(270, 1002), (Orvane::Testing::Rgb{255, 255, 255}));
  EXPECT_THAT(scene.log.Messages(Engine::LogLevel::Warning),
              ElementsAre(::testing::HasSubstr("this board is not kept against a kill")))
      << "said once, though every stroke is refused by the recovery of the screen's size";

  scene.Run("click backButton\n");
  const auto stored = scene.projects->Get(0)->GetBoardTexture();
  EXPECT_EQ(stored->width(), 1080);
  EXPECT_EQ(stored->height(), 2400);
  EXPECT_EQ(Color32(stored->GetPixel(403, 1400)), Black);
  EXPECT_EQ(Color32(stored->GetPixel(540, 2000)), blue);
}

TEST_F(SlateViewTest, ABoardOfAnotherShapeShowsWholeBetweenBandsAndIsStoredAtItsSize) {
  // Drawn on a screen as wide but half as tall: it fits the width, centred between bands.
  auto board = std::make_shared<Engine::Texture2D>(540, 600, Engine::TextureFormat::RGB24, false);
  board->SetPixels32(std::vector<Color32>(540 * 600, Color32(0, 0, 200, 255)));
  // Marks the bottom left corner, which has to appear at screen position (0, 300), just above the
  // lower band.
  board->SetPixel(0, 0, Black);
  board->Apply();
  scene.projects->Add("small", board);
  scene.OpenProject(0);
  // The panel is closed first because it would cover the lower band, which is sampled at row 150.
  scene.Run("wait 0.5\nclick togglePanelButton\nwait 0.5\ntap 270 600\nscreenshot shown.png\n");

  // The bands are (1200 - 600) / 2 = 300 high, so screen row 600 is board row 300.
  EXPECT_EQ(scene.BoardPixel(270, 300), Black) << "the middle of the screen is the middle of the board";
  const auto shown = Orvane::Testing::Picture::Read(scene.outDir() / "shown.png");
  // The desk's colour is taken from the upper band, so the test does not depend on its exact
  // value.
  const Orvane::Testing::Rgb desk = shown.At(270, 1100);
  EXPECT_NE(desk, (Orvane::Testing::Rgb{0, 0, 200}));
  EXPECT_EQ(shown.At(270, 150), desk) << "a band below as above";
  // The board fills screen rows 300 to 899, and 900 is the first row of the upper band.
  EXPECT_EQ(shown.At(270, 899), (Orvane::Testing::Rgb{0, 0, 200}));
  EXPECT_EQ(shown.At(270, 900), desk);
  EXPECT_EQ(shown.At(0, 300), (Orvane::Testing::Rgb{0, 0, 0})) << "its corner where the band ends";

  scene.Run("click togglePanelButton\nwait 0.5\nclick backButton\n");
  const auto stored = scene.projects->Get(0)->GetBoardTexture();
  EXPECT_EQ(stored->width(), 540);
  EXPECT_EQ(stored->height(), 600);
  EXPECT_EQ(Color32(stored->GetPixel(270, 300)), Black);
}

TEST_F(SlateViewTest, ABoardOfTheSurfacesSizeLoadsPixelForPixel) {
  auto board = std::make_shared<Engine::Texture2D>(540, 1200, Engine::TextureFormat::RGB24, false);
  board->SetPixels32(std::vector<Color32>(540 * 1200, White));
  // Marks at the far corner and one pixel beside the origin would move under a flip, a shift or a
  // rescale.
  board->SetPixel(539, 1199, Color32(10, 20, 30, 255));
  board->SetPixel(1, 0, Color32(40, 50, 60, 255));
  board->Apply();
  scene.projects->Add("same", board);
  scene.OpenProject(0);
  EXPECT_EQ(scene.BoardPixel(539, 1199), Color32(10, 20, 30, 255));
  EXPECT_EQ(scene.BoardPixel(1, 0), Color32(40, 50, 60, 255));
  EXPECT_EQ(scene.BoardPixel(0, 0), White);
}

TEST(SlateViewLayoutTest, InitNamesTheFirstFieldTheLayoutLeftUnset) {
  SlateScene scene;
  Engine::GameObject& holder = scene.backend().application().scene().CreateRoot("incomplete");
  // With every field unset, the message names whichever field Init checks first, so changing the
  // order of those checks changes the text expected below.
  auto view = holder.AddComponent<Delivery::SlateView>(Delivery::SlateViewLayout{});
  try {
    view->Init();
    FAIL() << "Init accepted an empty layout";
  } catch (const Engine::InvalidOperationException& error) {
    EXPECT_EQ(error.Message(), "SlateView needs its drawableWidget set in the layout");
  }
}

}  // namespace
}  // namespace Tabula::Slate::Testing
