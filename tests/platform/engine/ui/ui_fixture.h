/*
 * Gives the UI tests a scene on a screen of known size and short ways to fill it. Tests derive
 * from the fixture, create a canvas first and hang rectangles below it; the scene owns the
 * objects, and the helpers hand out references to them. Screen and input are state shared by all
 * tests, so they are reset both before and after each one.
 */
#pragma once

#include "platform/engine/ui/scene_building.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/scene.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI::Testing {

// Compares each side by itself, so a failure shows which one is off, and allows for float
// rounding.
inline void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// A 1000 x 2000 screen, fresh devices, and helpers to lay out rectangles in canvas units.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::Reset();
    Screen::SetSize(1000, 2000);
    Input::Reset();
  }
  ~UiFixture() override {
    // Objects are removed while the screen still has the size they were laid out for.
    scene.DestroyAll();
    Screen::Reset();
    Input::Reset();
  }

  // A canvas of scale factor 2 is 500 x 1000 units on this screen. The raycaster is added here so
  // that hit tests work on any canvas made this way.
  GameObject& AddCanvas(const std::string& name, float scaleFactor = 1.0f, int sortingOrder = 0) {
    auto& object = scene.CreateRoot(name);
    object.AddComponent<RectTransform>();
    auto canvas = object.AddComponent<Canvas>();
    canvas->SetScaleFactor(scaleFactor);
    canvas->SetSortingOrder(sortingOrder);
    object.AddComponent<GraphicRaycaster>();
    return object;
  }

  // A child placed by its corners' offsets from the anchors.
  static GameObject& AddRect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                             Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
    return Build::AddArea(parent, name, anchorMin, anchorMax, offsetMin, offsetMax);
  }

  static GameObject& AddStretched(GameObject& parent, const std::string& name) {
    // Both offsets keep their default of zero, so the child fills its parent exactly.
    return AddRect(parent, name, {0, 0}, {1, 1});
  }

  Scene scene;
};

}  // namespace Engine::UI::Testing
