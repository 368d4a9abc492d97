/*
 * Checks how anchors, offsets, pivot, scale and rotation combine into a rectangle on the screen. A
 * parameterised test builds chains of nested objects under a canvas and compares the last one's
 * world rectangle. The other tests look at single transforms: the different views of one
 * placement, local position, angles, layout without a canvas, and the way back from a screen point
 * to local units. Rectangles are x, y, width and height in pixels, with y growing upwards.
 */
#include "platform/engine/ui/rect_transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine::UI {
namespace {

using Testing::ExpectRect;

struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta;
  Vector2 pivot{0.5f, 0.5f};
  Vector3 scale{1, 1, 1};
};

// Anchors in the parent's opposite corners and no size delta make the rectangle equal to the
// parent's.
constexpr Placement Stretched{{0, 0}, {1, 1}, {}, {}, {0.5f, 0.5f}, {1, 1, 1}};
constexpr Placement CentredBox{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}, {0.5f, 0.5f}, {1, 1, 1}};

// A chain of objects under a canvas of 500 x 1000 units (scale factor 2 on the 1000 x 2000 screen);
// nothing in the chain stands for a plain object without a RectTransform.
struct LayoutCase {
  const char* name;
  // At least one entry must be a placement, because the test measures the last RectTransform it
  // created.
  std::vector<std::optional<Placement>> chain;
  Rect expected;
};

class RectTransformLayoutTest : public Testing::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Each object becomes the child of the one before. A plain object still lengthens the chain, but
// "last" stays at the nearest RectTransform above it.
TEST_P(RectTransformLayoutTest, WorldRectFollowsTheParentChain) {
  GameObject* node = &AddCanvas("canvas", 2.0f);
  std::shared_ptr<RectTransform> last;
  for (const auto& placement : GetParam().chain) {
    node = &node->AddChild("node");
    if (!placement) continue;
    last = node->AddComponent<RectTransform>();
    last->SetAnchorMin(placement->anchorMin);
    last->SetAnchorMax(placement->anchorMax);
    last->SetAnchoredPosition(placement->anchoredPosition);
    last->SetSizeDelta(placement->sizeDelta);
    last->SetPivot(placement->pivot);
    last->SetLocalScale(placement->scale);
  }
  ExpectRect(last->WorldRect(), GetParam().expected);
}

// Expected values are units times 2. CentredBox covers 150 .. 350 by 450 .. 550 units; the corner
// child starts 5 units in, at (155, 455), which gives pixel (310, 910) and 20 x 10 units as 40 x
// 20. The mirrored box has its pivot on its left edge at 250 units, so scale -1 turns it over to
// 150 .. 250, reported as x 300 with a positive width of 200. The split anchors span half of the
// 500 units, 250, and a size delta of 0 adds nothing to that.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayoutTest,
    ::testing::Values(LayoutCase{"StretchedFillsTheScreen", {Stretched}, {0, 0, 1000, 2000}},
                      LayoutCase{"CornerAnchoredChild",
                                 {CentredBox, Placement{{0, 0}, {0, 0}, {5, 5}, {20, 10}, {0, 0}, {1, 1, 1}}},
                                 {310, 910, 40, 20}},
                      LayoutCase{
                          "ParentScaleShrinksChildren",
                          {Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}, {0, 0}, {0.5f, 0.5f, 1}}, Stretched},
                          {500, 1000, 200, 100}},
                      LayoutCase{"ScaleGrowsAboutThePivot",
                                 {Stretched, Placement{{1, 1}, {1, 1}, {}, {50, 50}, {1, 1}, {2, 2, 1}}},
                                 {800, 1800, 200, 200}},
                      LayoutCase{"NegativeScaleMirrorsAboutThePivot",
                                 {Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 10}, {0, 0.5f}, {-1, 1, 1}}},
                                 {300, 990, 200, 20}},
                      LayoutCase{"SplitAnchorsAddTheSizeDelta",
                                 {Placement{{0.25f, 0.5f}, {0.75f, 0.5f}, {0, -100}, {0, 40}, {0.5f, 0.5f}, {1, 1, 1}}},
                                 {250, 760, 500, 80}},
                      LayoutCase{"PlainObjectInBetweenSharesItsParentsRectangle",
                                 {CentredBox, std::nullopt, Placement{{1, 0}, {1, 0}, {}, {30, 20}, {1, 0}, {1, 1, 1}}},
                                 {640, 900, 60, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public Testing::UiFixture {};

// The size delta is the difference of the offsets, (-30 - 10, -40 - 20). The anchored position is
// the lower offset plus the size delta times the pivot: 10 - 20 = -10 across and 20 - 30 = -10 up.
TEST_F(RectTransformTest, OffsetsAndAnchoredPlacementAreOneState) {
  auto& canvas = AddCanvas("canvas");
  auto rect = AddRect(canvas, "box", {0, 0}, {1, 1}, {10, 20}, {-30, -40}).GetComponent<RectTransform>();
  EXPECT_EQ(rect->sizeDelta(), (Vector2{-40, -60}));
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{-10, -10}));
  ExpectRect(rect->WorldRect(), {10, 20, 960, 1940});

  // Moving one corner keeps the other; moving the pivot keeps position and size, so the box moves.
  rect->SetOffsetMax({0, 0});
  EXPECT_EQ(rect->offsetMin(), (Vector2{10, 20}));
  ExpectRect(rect->WorldRect(), {10, 20, 990, 1980});
  // The position is (5, 10) by now. With the pivot in the lower left corner that is the lower
  // offset too, so the box shifts by (-5, -10).
  rect->SetPivot({0, 0});
  EXPECT_EQ(rect->sizeDelta(), (Vector2{-10, -20}));
  EXPECT_EQ(rect->offsetMin(), (Vector2{5, 10}));
}

// Local position is measured from the parent's pivot, here its centre. The child's anchor lies at
// (-100, -50) from there and its pivot 10 further in, which gives (-90, -40).
TEST_F(RectTransformTest, LocalPositionIsThePivotInTheParentAndMovesTheAnchoredPosition) {
  auto& canvas = AddCanvas("canvas", 2.0f);
  auto& parent = AddRect(canvas, "parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50});
  auto child = AddRect(parent, "child", {0, 0}, {0, 0}, {0, 0}, {20, 20}).GetComponent<RectTransform>();
  EXPECT_EQ(child->localPosition(), (Vector3{-90, -40, 0}));

  child->SetLocalPosition({30, -40, 7});
  EXPECT_EQ(child->localPosition(), (Vector3{30, -40, 7}));
  // Anchored position counts from the anchor instead: 30 + 100 = 130 and -40 + 50 = 10. The z
  // value plays no part in it.
  EXPECT_EQ(child->anchoredPosition(), (Vector2{130, 10}));
  ExpectRect(child->WorldRect(), {540, 900, 40, 40});
}

// Angles are brought into one turn when read: -10 becomes 350, and the sum with the parent's 30
// comes back as 20.
TEST_F(RectTransformTest, AnglesReadBackNormalisedAndWorldAnglesSumTheParents) {
  auto& canvas = AddCanvas("canvas");
  auto& parent = AddStretched(canvas, "parent");
  auto child = AddStretched(parent, "child").GetComponent<RectTransform>();
  parent.GetComponent<RectTransform>()->SetLocalEulerAngles({0, 0, 30});
  child->SetLocalEulerAngles({0, 0, -10});
  EXPECT_FLOAT_EQ(child->localEulerAngles().z, 350.0f);
  EXPECT_FLOAT_EQ(child->eulerAngles().z, 20.0f);
  EXPECT_FLOAT_EQ(child->Frame().rotation, 20.0f);

  // Setting a world angle takes the parent's share off first, so 90 leaves 60 locally.
  child->SetEulerAngles({0, 0, 90});
  EXPECT_FLOAT_EQ(child->localEulerAngles().z, 60.0f);
}

// The root has neither canvas nor RectTransform, so the whole 1000 x 2000 screen acts as the
// parent. The anchors span 500 x 1000 of it, less 10 on the left and at the bottom.
TEST_F(RectTransformTest, ATreeWithoutCanvasIsLaidOutOnTheScreenInPixels) {
  auto& root = scene.CreateRoot("root");
  auto rect = AddRect(root, "box", {0, 0}, {0.5f, 0.5f}, {10, 10}, {0, 0}).GetComponent<RectTransform>();
  ExpectRect(rect->WorldRect(), {10, 10, 490, 990});
}

TEST_F(RectTransformTest, ScreenPointToLocalPointMeasuresFromThePivotInOwnUnits) {
  auto& canvas = AddCanvas("canvas", 2.0f);
  auto& corner = AddStretched(canvas, "full");
  // The measured object is the child named "corner"; the variable of that name holds its stretched
  // parent.
  auto rect = corner.AddChild("corner").AddComponent<RectTransform>();
  rect->SetAnchorMin({1, 1});
  rect->SetAnchorMax({1, 1});
  rect->SetPivot({1, 1});
  rect->SetSizeDelta({50, 50});
  rect->SetLocalScale({2, 2, 1});

  struct Case {
    Vector2 screen;
    Vector2 local;
  };
  // One local unit is 2 x 2 = 4 pixels, from canvas and own scale, so 100 pixels left of the pivot
  // at (1000, 2000) is -25. The last point lies above the rectangle and still gets a result.
  for (const auto& [screen, local] :
       {Case{{900, 1900}, {-25, -25}}, Case{{1000, 2000}, {0, 0}}, Case{{800, 2100}, {-50, 25}}}) {
    auto point = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen);
    ASSERT_TRUE(point.has_value());
    EXPECT_FLOAT_EQ(point->x, local.x);
    EXPECT_FLOAT_EQ(point->y, local.y);
  }

  // A scale of 0 across maps all local x values to one screen x, so there is no way back and the
  // result is empty.
  rect->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {900, 1900}).has_value());
}

}  // namespace
}  // namespace Engine::UI
