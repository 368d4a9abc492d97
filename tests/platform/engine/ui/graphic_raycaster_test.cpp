#include "platform/engine/ui/graphic_raycaster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine::UI {
namespace {

using ::testing::ElementsAre;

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

  GameObject& canvas;
};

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
  EXPECT_THAT(HitsAt({300, 150}), ElementsAre("board"));
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("label", "button", "board"));
}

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
  group->SetEnabled(false);
  AddImage(disabledGroup, "underDisabledGroup");

  EXPECT_THAT(HitsAt({500, 500}), ElementsAre("underDisabledGroup", "board"));
}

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
