/*
 * Checks that SafeAreaScaler turns the screen's safe area into the anchors of its RectTransform.
 * It does so once per activation, on the following frame, and leaves offsets and pivot alone. The
 * tests run a whole application frame by frame, with a small canvas tree and a helper component
 * that can act earlier in the same frame. Screen holds global state, so the fixture resets it
 * before and after each test.
 */
#include "src/frame/safe_area/safe_area_scaler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/core/application.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/input/screen.h"

namespace Orvane::Base::Shared::Delivery {
namespace {

using Engine::Rect;
using Engine::Screen;
using Engine::Vector2;
using Engine::UI::Canvas;
using Engine::UI::RectTransform;

// Runs an action in its Update, ahead of everything later in the tree.
class FrameAction : public Engine::Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    // The action is emptied before it runs, so it runs in one frame only, and an action that sets
    // a new one doesn't lose it.
    if (action) std::exchange(action, nullptr)();
  }
};

// The expected anchors are the edges of the safe area divided by the screen size, on a scale from
// 0 to 1.
struct SafeAreaCase {
  const char* name;
  Rect safeArea;
  Vector2 anchorMin;
  Vector2 anchorMax;
};

class SafeAreaScalerTest : public ::testing::TestWithParam<SafeAreaCase> {
 protected:
  SafeAreaScalerTest() : app(std::make_unique<Engine::VirtualClock>()) {
    Screen::Reset();
    Screen::SetSize(1080, 2400);
    // This root is created before the canvas so that its Update comes ahead of the scaler's. The
    // last step of the activation test depends on that order.
    earlier = app.scene().CreateRoot("earlier").AddComponent<FrameAction>();
    auto& root = app.scene().CreateRoot("canvas");
    root.AddComponent<RectTransform>();
    // The expected anchors are plain fractions of the screen, so a factor other than 1 shows that
    // the canvas scale must not enter the result.
    root.AddComponent<Canvas>()->SetScaleFactor(2.0f);
    // A level above the element lets a test deactivate the scaler through its parent, without
    // touching the element itself.
    holder = &root.AddChild("holder");
    element = &holder->AddChild("safeArea");
    rect = element->AddComponent<RectTransform>();
    // Pivot, anchors and offsets get uneven values so that an unwanted change to one of them can't
    // go unnoticed.
    rect->SetPivot({0.2f, 0.8f});
    rect->SetAnchorMin({0.25f, 0.25f});
    rect->SetAnchorMax({0.75f, 0.75f});
    rect->SetOffsetMin({4, 5});
    rect->SetOffsetMax({-6, -7});
    scaler = element->AddComponent<SafeAreaScaler>();
  }
  ~SafeAreaScalerTest() override { Screen::Reset(); }

  void ExpectAnchors(Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(rect->anchorMin().x, min.x);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, min.y);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, max.x);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, max.y);
  }

  Engine::Application app;
  std::shared_ptr<FrameAction> earlier;
  std::shared_ptr<SafeAreaScaler> scaler;
  Engine::GameObject* holder = nullptr;
  Engine::GameObject* element = nullptr;
  std::shared_ptr<RectTransform> rect;
};

TEST_P(SafeAreaScalerTest, AnchorsSpanTheSafeAreaFromTheFrameAfterActivation) {
  const auto& param = GetParam();
  Screen::SetSafeArea(param.safeArea);
  // Adding the scaler and setting the safe area has changed nothing yet; the anchors move only
  // with the frame below.
  ExpectAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  const Vector2 offsetMin = rect->offsetMin();
  const Vector2 offsetMax = rect->offsetMax();
  app.RunFrame();
  ExpectAnchors(param.anchorMin, param.anchorMax);
  EXPECT_EQ(rect->offsetMin(), offsetMin);
  EXPECT_EQ(rect->offsetMax(), offsetMax);
  EXPECT_EQ(rect->pivot(), (Vector2{0.2f, 0.8f}));
}

// In the notch case the area starts at 96 and is 2184 high, so its top edge is 2280: the anchors
// become 96/2400 = 0.04 and 2280/2400 = 0.95. In the cut-out case the right edge is 120 + 900 =
// 1020 of 1080.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaScalerTest,
    ::testing::Values(
        SafeAreaCase{"NoCutOuts", Rect{0, 0, 1080, 2400}, {0, 0}, {1, 1}},
        SafeAreaCase{"NotchAndNavigationBar", Rect{0, 96, 1080, 2184}, {0, 96.0f / 2400}, {1, 2280.0f / 2400}},
        SafeAreaCase{"LandscapeCutOut", Rect{120, 0, 900, 2400}, {120.0f / 1080, 0}, {1020.0f / 1080, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs without a parameter although the fixture can carry one, so GetParam must not be called
// here.
TEST_F(SafeAreaScalerTest, EachActivationUpdatesOnceOnTheFollowingFrame) {
  app.RunFrame();
  ExpectAnchors({0, 0}, {1, 1});

  // Moved by hand while active: the scaler does not fight it.
  rect->SetAnchorMin({0.5f, 0.5f});
  app.RunFrame();
  EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.5f);

  // The safe area changes while the parent is off. Switching the parent back on counts as an
  // activation, but the old anchor of 0.5 stays until the next frame.
  holder->SetActive(false);
  Screen::SetSafeArea(Rect{0, 240, 1080, 2040});
  app.RunFrame();
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.5f);
  app.RunFrame();
  // The area now runs from 240 to 240 + 2040 = 2280, which gives 240/2400 = 0.1 and 2280/2400 =
  // 0.95.
  ExpectAnchors({0, 0.1f}, {1, 0.95f});

  // Switched on by an earlier component in the middle of a frame: its own Update in that frame waits.
  scaler->SetEnabled(false);
  Screen::SetSafeArea(Rect{0, 0, 1080, 2400});
  // Runs inside the next RunFrame, before the scaler's turn. That frame must leave the anchors
  // alone, and the one after it applies the full screen.
  earlier->action = [this] { scaler->SetEnabled(true); };
  app.RunFrame();
  ExpectAnchors({0, 0.1f}, {1, 0.95f});
  app.RunFrame();
  ExpectAnchors({0, 0}, {1, 1});
}

}  // namespace
}  // namespace Orvane::Base::Shared::Delivery
