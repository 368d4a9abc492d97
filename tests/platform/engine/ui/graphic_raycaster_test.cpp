/*
 * Checks which graphics a point on the screen hits and in what order they are reported. The tests
 * build overlapping images under one canvas, ask its raycaster at chosen points and compare the
 * names of the hits from the topmost down. The last test goes through the event system instead,
 * which merges the hits of several canvases. The canvas has scale factor 1, so offsets given in
 * canvas units are also screen pixels.
 */
#include "platform/engine/ui/graphic_raycaster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/text.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine::UI {
namespace {

using ::testing::ElementsAre;

// Keeps the order of the hits, so an ElementsAre on the result checks the stacking as well as the
// set.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Graphic>>& hits) {
  std::vector<std::string> names;
  for (const auto& hit : hits) names.push_back(hit->gameObject()->name());
  return names;
}

class GraphicRaycasterTest : public Testing::UiFixture {
 protected:
  GraphicRaycasterTest() : canvas(AddCanvas("canvas")) {}

  std::shared_ptr<Image> AddImage(GameObject& parent, const std::string& name) {
    return AddStretched(parent, name).AddComponent<Image>();
  }

  std::vector<std::string> HitsAt(Vector2 point) {
    return Names(canvas.GetComponent<GraphicRaycaster>()->Raycast(point));
  }

  // Refers to an object owned by the fixture's scene, which the base class destroys after each
  // test.
  GameObject& canvas;
};

// Later siblings lie above earlier ones and a child lies above its parent, which puts the label
// over the button and "shrunk" over both.
TEST_F(GraphicRaycasterTest, FindsEveryTargetUnderThePointTopmostFirst) {
  AddImage(canvas, "board");
  auto& button = AddRect(canvas, "button", {0, 0}, {0, 0}, {100, 100}, {300, 200});
  button.AddComponent<Image>();
  AddStretched(button, "label").AddComponent<Text>();
  auto& shrunk = AddRect(canvas, "shrunk", {0, 0}, {0, 0}, {100, 100}, {300, 200});
  shrunk.AddComponent<Image>();
  shrunk.GetComponent<RectTransform>()->SetLocalScale({0.5f, 0.5f, 1});

  EXPECT_THAT(HitsAt({160, 150}), ElementsAre("shrunk", "label", "button", "board"));
  // Scaling about the centre (200, 150) leaves 150 .. 250 across and 125 .. 175 up.
  EXPECT_THAT(HitsAt({160, 120}), ElementsAre("label", "button", "board"));
  EXPECT_THAT(HitsAt({260, 150}), ElementsAre("label", "button", "board"));
  // The right edge is exclusive: the button ends at x = 300, so that point already misses it.
  EXPECT_THAT(HitsAt({300, 150}), ElementsAre("board"));
  // The left and bottom edges are inclusive, so the button's own corner (100, 100) still hits.
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("label", "button", "board"));
}

// The objects here fill the canvas, so (500, 500) lies inside them and just their flags decide the
// outcome.
TEST_F(GraphicRaycasterTest, SkipsWhatCannotBeHit) {
  AddImage(canvas, "board");
  AddImage(canvas, "inactive")->gameObject()->SetActive(false);
  AddImage(canvas, "notTarget")->SetRaycastTarget(false);
  AddImage(canvas, "disabled")->SetEnabled(false);
  auto& passThrough = AddStretched(canvas, "passThrough");
  passThrough.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  AddImage(passThrough, "underPassThrough");
  auto& disabledGroup = AddStretched(canvas, "disabledGroup");
  auto group = disabledGroup.AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  // A disabled group loses its effect, so the image below it is hit although the group's flag is
  // false.
  group->SetEnabled(false);
  AddImage(disabledGroup, "underDisabledGroup");

  EXPECT_THAT(HitsAt({500, 500}), ElementsAre("underDisabledGroup", "board"));
}

// Tile covers 110 .. 150 up and badge 110 .. 130, so y = 115 lies within both and the x value
// alone decides.
TEST_F(GraphicRaycasterTest, MaskedGraphicsAreHitOnlyInsideEveryMaskAbove) {
  AddImage(canvas, "board");
  auto& viewport = AddRect(canvas, "viewport", {0, 0}, {0, 0}, {100, 100}, {500, 600});
  viewport.AddComponent<Image>();
  viewport.AddComponent<RectMask2D>();
  auto& tile = AddRect(viewport, "tile", {0, 0}, {0, 0}, {300, 10}, {500, 50});  // 400 .. 600 across
  tile.AddComponent<Image>();
  tile.AddComponent<RectMask2D>();
  AddRect(tile, "badge", {0, 0}, {0, 0}, {-350, 0}, {200, 20}).AddComponent<Image>();  // 50 .. 600 across

  EXPECT_THAT(HitsAt({450, 115}), ElementsAre("badge", "tile", "viewport", "board"));
  // Tile and badge both reach to 600, but the viewport's mask ends at 500 and cuts them there.
  EXPECT_THAT(HitsAt({550, 115}), ElementsAre("board"));
  EXPECT_THAT(HitsAt({500, 115}), ElementsAre("board")) << "the mask's right edge is outside";
  EXPECT_THAT(HitsAt({150, 115}), ElementsAre("viewport", "board")) << "the inner mask cuts the badge too";
}

// Sorting order 5 beats 0, and between the two canvases of order 0 the one created later comes
// first. The inactive canvas is left out in spite of its order 9.
TEST_F(GraphicRaycasterTest, EventSystemAsksCanvasesFromTheTopOfTheStack) {
  AddImage(canvas, "app");
  auto& overlay = AddCanvas("overlay", 1.0f, 5);
  AddImage(overlay, "ad");
  auto& later = AddCanvas("later", 1.0f, 0);
  AddImage(later, "laterApp");
  auto& hidden = AddCanvas("hidden", 1.0f, 9);
  AddImage(hidden, "hiddenImage");
  hidden.SetActive(false);
  auto system = scene.CreateRoot("events").AddComponent<EventSystem>();

  EXPECT_THAT(Names(system->RaycastAll({10, 10})), ElementsAre("ad", "laterApp", "app"));
}

}  // namespace
}  // namespace Engine::UI
