/*
 * Builds small canvas trees in the fixture's scene and checks the command list that BuildDrawList
 * makes from them, back to front. Colours serve as labels in the stacking tests, so comparing a
 * list of colours checks both which graphics were drawn and their order. The tests that change the
 * tree after a first build call BuildDrawList again on the same scene, so an answer left over from
 * the earlier state would show up as a wrong order or tint. The remaining tests look inside single
 * commands, where canvas units have become pixels and tints, group alphas and clips have been
 * worked in.
 */
#include "platform/engine/ui/draw_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/outline.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/text.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine::UI {
namespace {

// Compares channel by channel with gtest's float tolerance, because the expected values are
// products such as 0.8 * tint * 0.25, whose last bits depend on the order of multiplication. The
// stacking tests can compare colours exactly, since theirs arrive unmultiplied or times white.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

using Testing::ExpectRect;

class DrawListTest : public Testing::UiFixture {};

TEST_F(DrawListTest, CanvasesStackBySortingOrderAndGraphicsByTreeOrder) {
  auto& overlay = AddCanvas("overlay", 1.0f, 10);
  AddStretched(overlay, "ad").AddComponent<Image>()->SetColor({0, 0, 1, 1});
  auto& app = AddCanvas("app");
  AddStretched(app, "board").AddComponent<Image>()->SetColor({1, 0, 0, 1});
  auto& panel = AddStretched(app, "panel");
  AddStretched(panel, "inactive").AddComponent<Image>();
  // The graphic itself stays enabled here and its object is switched off, while the next one is
  // the reverse: a live object with a disabled graphic. Neither may leave a command behind.
  panel.Child(0)->SetActive(false);
  AddStretched(panel, "disabled").AddComponent<Image>()->SetEnabled(false);
  AddStretched(panel, "icon").AddComponent<Image>()->SetColor({0, 1, 0, 1});
  // Nested is the third child of app, after board and panel, which is why it is fetched as
  // Child(2) below. Its order of -5 puts it under its own parent canvas, so yellow comes before
  // red.
  AddStretched(app, "nested").AddComponent<Canvas>()->SetSortingOrder(-5);
  app.Child(2)->AddChild("nestedImage").AddComponent<Image>()->SetColor({1, 1, 0, 1});

  std::vector<Color> colors;
  for (const auto& command : BuildDrawList(scene)) colors.push_back(command.color);
  // The nested canvas is a stack entry of its own, below the others by its sorting order.
  EXPECT_THAT(colors,
              ::testing::ElementsAre(Color(1, 1, 0, 1), Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)));
}

TEST_F(DrawListTest, CanvasesMadeWokenMovedOrGoneAfterTheFirstFrameTakeTheirPlaceInTheStack) {
  // Builds the list anew on every call, so each expectation sees the scene as it stands at that
  // moment.
  const auto colours = [this] {
    std::vector<Color> seen;
    for (const auto& command : BuildDrawList(scene)) seen.push_back(command.color);
    return seen;
  };
  const Color red{1, 0, 0, 1};
  const Color green{0, 1, 0, 1};
  auto& first = AddCanvas("first");
  AddStretched(first, "red").AddComponent<Image>()->SetColor(red);
  EXPECT_THAT(colours(), ::testing::ElementsAre(red));

  // The canvas is made under an inactive root, so it has to join the stack later by its parent's
  // waking, with no change to the canvas itself.
  auto& asleep = scene.CreateRoot("asleep");
  asleep.SetActive(false);
  auto& second = AddStretched(asleep, "second");
  second.AddComponent<Canvas>();
  AddStretched(second, "green").AddComponent<Image>()->SetColor(green);
  EXPECT_THAT(colours(), ::testing::ElementsAre(red));
  asleep.SetActive(true);
  EXPECT_THAT(colours(), ::testing::ElementsAre(red, green));

  // Moving the canvas under a root created after asleep makes it the later of two equal sorting
  // orders, so red is now drawn over green. Raising the second canvas to 1 then outweighs tree
  // order and turns the two round again.
  first.SetParent(&scene.CreateRoot("last"));
  EXPECT_THAT(colours(), ::testing::ElementsAre(green, red)) << "tree order among equals";
  second.GetComponent<Canvas>()->SetSortingOrder(1);
  EXPECT_THAT(colours(), ::testing::ElementsAre(red, green));
  scene.Destroy(asleep);
  // Destroy is followed by the queue's processing before the next list is built, so the canvas is
  // really gone by then and not just marked.
  scene.ProcessDestroyQueue();
  EXPECT_THAT(colours(), ::testing::ElementsAre(red));
}

TEST_F(DrawListTest, ATintGoesToTheGraphicItsButtonTargetsWhereverThatIs) {
  auto& app = AddCanvas("app");
  const auto image = [&](const std::string& name) { return AddStretched(app, name).AddComponent<Image>(); };
  const auto own = image("own");
  const auto other = image("other");
  const auto third = image("third");
  const auto tinting = [&](const std::string& name, float grey) {
    // For "own" the button goes on the object that already has the image. Another name gets a new
    // object with no graphic of its own, so that button adds no command and can show its tint only
    // through its target.
    auto button = (name == "own" ? *own->gameObject() : AddStretched(app, name)).AddComponent<Button>();
    ColorBlock colors;
    colors.normalColor = {grey, grey, grey, 1};
    button->SetColors(colors);
    return button;
  };
  const auto first = tinting("own", 0.5f);
  const auto later = tinting("later", 0.25f);
  later->SetTargetGraphic(third);
  const auto greys = [this] {
    std::vector<float> seen;
    for (const auto& command : BuildDrawList(scene)) seen.push_back(command.color.r);
    return seen;
  };
  using ::testing::ElementsAre;

  EXPECT_THAT(greys(), ElementsAre(0.5f, 1.0f, 0.25f)) << "its own object's graphic, and one named";
  first->SetTargetGraphic(other);
  EXPECT_THAT(greys(), ElementsAre(1.0f, 0.5f, 0.25f));
  // Both buttons now aim at third. Later wins with 0.25, and own falls back to its untinted 1.0;
  // the two tints are not multiplied into 0.125.
  first->SetTargetGraphic(third);
  EXPECT_THAT(greys(), ElementsAre(1.0f, 1.0f, 0.25f)) << "the later of two buttons in tree order";
  later->SetEnabled(false);
  EXPECT_THAT(greys(), ElementsAre(1.0f, 1.0f, 0.5f));
  first->SetEnabled(false);
  EXPECT_THAT(greys(), ElementsAre(1.0f, 1.0f, 1.0f));
  first->SetEnabled(true);
  // With no target named, the button tints the graphic on its own object again. Later is still
  // disabled, so third stays at 1.0.
  first->SetTargetGraphic(nullptr);
  EXPECT_THAT(greys(), ElementsAre(0.5f, 1.0f, 1.0f));
}

TEST_F(DrawListTest, FinalColourIsGraphicTimesTintWithGroupAlphas) {
  auto& app = AddCanvas("app");
  auto& outer = AddStretched(app, "outer");
  outer.AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto& inner = AddStretched(outer, "inner");
  auto innerGroup = inner.AddComponent<CanvasGroup>();
  // Nested group alphas multiply: 0.5 * 0.5 leaves 0.25 for whatever is inside both.
  innerGroup->SetAlpha(0.5f);
  auto& buttonObject = AddStretched(inner, "button");
  auto image = buttonObject.AddComponent<Image>();
  image->SetColor({1, 0.5f, 0.5f, 0.8f});
  auto button = buttonObject.AddComponent<Button>();
  auto outline = buttonObject.AddComponent<Outline>();
  outline->SetEffectColor({0, 0, 1, 1});

  struct Case {
    const char* name;
    bool groupInteractable;
    bool pressed;
    Color tint;
  };
  const ColorBlock colors;
  // The order of the cases matters: the pressed case brings the pointer in and nothing takes it
  // out again, so the normal case has to come first.
  for (const auto& [name, groupInteractable, pressed, tint] :
       {Case{"normal", true, false, colors.normalColor}, Case{"pressed", true, true, colors.pressedColor},
        Case{"disabled through its group", false, false, colors.disabledColor}}) {
    innerGroup->SetInteractable(groupInteractable);
    if (pressed) {
      button->OnPointerEnter({});
      button->OnPointerDown({});
    }
    auto commands = BuildDrawList(scene);
    // One command holds the image and its outline together; the groups and the button add none.
    ASSERT_EQ(commands.size(), 1u) << name;
    ExpectColor(commands[0].color, Color(tint.r, 0.5f * tint.g, 0.5f * tint.b, 0.8f * tint.a * 0.25f));
    ASSERT_TRUE(commands[0].outline.has_value()) << name;
    // The outline takes the groups' 0.25 but neither the button's tint nor the image's own alpha
    // of 0.8, so the same colour is expected in all three cases.
    ExpectColor(commands[0].outline->color, Color(0, 0, 1, 0.25f));
    // The tint is worked into the command and never written back to the image. If it were, the
    // tints of successive cases would pile up.
    ExpectColor(image->color(), Color(1, 0.5f, 0.5f, 0.8f));
    button->OnPointerUp({});
  }
}

TEST_F(DrawListTest, ContentCarriesPixelsAndTexturesAndTurnsWithItsParents) {
  // At a scale of 2, each canvas unit is two pixels: the 100 x 50 label becomes 200 x 100 and the
  // font size 20 becomes 40.
  auto& app = AddCanvas("app", 2.0f);
  auto texture = std::make_shared<Texture2D>(200, 100);

  auto& label = AddRect(app, "label", {0, 0}, {0, 0}, {0, 0}, {100, 50});
  auto text = label.AddComponent<Text>();
  text->SetText("Close project?");
  text->SetFontSize(20);
  text->SetAlignment(TextAnchor::MiddleCenter);
  label.AddComponent<Outline>()->SetEffectDistance({1.5f, -2});

  auto& board = AddStretched(app, "board");
  auto raw = board.AddComponent<RawImage>();
  raw->SetTexture(texture);
  raw->SetUvRect({0, 0, 0.5f, 1});

  auto& turned = AddRect(app, "turned", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50});
  turned.GetComponent<RectTransform>()->SetLocalEulerAngles({0, 0, 30});
  auto& icon = AddStretched(turned, "icon");
  icon.GetComponent<RectTransform>()->SetLocalEulerAngles({0, 0, 350});
  auto image = icon.AddComponent<Image>();
  image->SetSprite(texture);
  image->SetPreserveAspect(true);

  auto commands = BuildDrawList(scene);
  ASSERT_EQ(commands.size(), 3u);

  const auto& textFill = std::get<TextFill>(commands[0].content);
  EXPECT_EQ(textFill.text, "Close project?");
  EXPECT_FLOAT_EQ(textFill.fontSizePixels, 40.0f);
  EXPECT_EQ(textFill.alignment, TextAnchor::MiddleCenter);
  ExpectRect(commands[0].rect, {0, 0, 200, 100});
  // The distance {1.5, -2} is scaled to {3, -4} and loses its sign, so it tells how far the
  // outline reaches on each axis, not to which side.
  EXPECT_EQ(commands[0].outline->distance, (Vector2{3, 4}));

  const auto& rawFill = std::get<TextureFill>(commands[1].content);
  EXPECT_EQ(rawFill.texture, texture);
  EXPECT_FLOAT_EQ(rawFill.uvRect.width, 0.5f);
  EXPECT_FALSE(commands[1].outline.has_value());

  // A 200 x 100 picture kept in its aspect inside a 200 x 200 pixel square, turned by 30 + 350 degrees.
  EXPECT_EQ(std::get<TextureFill>(commands[2].content).texture, texture);
  ExpectRect(commands[2].rect, {400, 950, 200, 100});
  // The angles add up to 380 and come out wrapped to 20. The rectangle above is the unturned one;
  // the turn is carried apart from it, as this angle about the pivot below.
  EXPECT_FLOAT_EQ(commands[2].rotation, 20.0f);
  EXPECT_EQ(commands[2].pivot, (Vector2{500, 1000}));
}

TEST_F(DrawListTest, MasksClipWhatIsUnderThemToTheirOverlapAndDropWhatLiesWhollyOutside) {
  auto& app = AddCanvas("app");
  auto& viewport = AddRect(app, "viewport", {0, 0}, {0, 0}, {100, 100}, {500, 600});
  viewport.AddComponent<Image>();
  viewport.AddComponent<RectMask2D>();
  AddRect(viewport, "inside", {0, 0}, {0, 0}, {10, 10}, {50, 50}).AddComponent<Image>();
  AddRect(viewport, "straddling", {0, 0}, {0, 0}, {350, 10}, {450, 50}).AddComponent<Image>();
  AddRect(viewport, "outside", {0, 0}, {0, 0}, {10, 600}, {50, 650}).AddComponent<Image>();
  // Its top edge lies at 97, three pixels below the viewport's bottom at 100, but an outline of 5
  // reaches up to 102. Dropping commands by the bare rectangle would lose that visible edge.
  auto& outlined = AddRect(viewport, "outlineReachesIn", {0, 0}, {0, 0}, {10, -30}, {50, -3});
  outlined.AddComponent<Image>();
  outlined.AddComponent<Outline>()->SetEffectDistance({5, 5});
  // This mask spans 400 to 700 across and the viewport ends at 500, so what lies under both is
  // clipped to the 100 pixels they share.
  auto& inner = AddRect(viewport, "innerMask", {0, 0}, {0, 0}, {300, 0}, {600, 100});
  inner.AddComponent<RectMask2D>();
  AddStretched(inner, "underBoth").AddComponent<Image>();
  // The child is far larger than this 100 x 100 area, so a mask that still worked while disabled
  // would give it a clip; none is expected.
  auto& off = AddRect(app, "disabledMask", {0, 0}, {0, 0}, {600, 1000}, {700, 1100});
  off.AddComponent<RectMask2D>()->SetEnabled(false);
  AddRect(off, "free", {0, 0}, {0, 0}, {0, 0}, {1000, 1000}).AddComponent<Image>();

  // A Rect is given by corner and size, whereas AddRect above takes two corner offsets: {100, 100}
  // to {500, 600} is 400 wide and 500 high.
  const Rect viewportRect{100, 100, 400, 500};
  struct Expected {
    Rect rect;
    std::optional<Rect> clip;
  };
  // In tree order, with "outside" missing because it starts at y 700, above the viewport's top at
  // 600. Rectangles stay whole even when they stick out, and the clip is given beside them. The
  // viewport's own image is clipped by the mask on the same object.
  const std::vector<Expected> expected{
      {viewportRect, viewportRect},
      {{110, 110, 40, 40}, viewportRect},
      {{450, 110, 100, 40}, viewportRect},
      {{110, 70, 40, 27}, viewportRect},
      {{400, 100, 300, 100}, Rect{400, 100, 100, 100}},
      {{600, 1000, 1000, 1000}, std::nullopt},
  };
  const auto commands = BuildDrawList(scene);
  ASSERT_EQ(commands.size(), expected.size());
  for (std::size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(index);
    ExpectRect(commands[index].rect, expected[index].rect);
    ASSERT_EQ(commands[index].clip.has_value(), expected[index].clip.has_value());
    if (expected[index].clip) ExpectRect(*commands[index].clip, *expected[index].clip);
  }
}

}  // namespace
}  // namespace Engine::UI
