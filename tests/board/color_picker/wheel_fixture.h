/*
 * Builds a small scene holding one colour wheel with a known place, size and picture, for tests to
 * derive from. The constructor sets the screen, lays out the wheel under a canvas and hands the
 * widget its picture and image. Tests then send it events made by At, which turns wheel
 * coordinates into screen positions, and read the results from the outline, the widget's events or
 * the captured log.
 */
#pragma once

#include <memory>

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/outline.h"
#include "platform/engine/ui/pointer_event_data.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/board/color_picker/color_wheel_widget.h"
#include "tests/support/frame_stepper.h"

namespace Tabula::Slate::Testing {

// A wheel 200 x 100 units on a canvas of one unit a pixel, its bottom-left corner at screen
// (100, 250), sampling a 2 x 2 picture: red and green in the bottom row, blue and white above.
class WheelFixture {
 public:
  static constexpr Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr Engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
  static constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

  WheelFixture() {
    Engine::Screen::SetSize(1080, 2400);
    canvas.AddComponent<Engine::UI::RectTransform>();
    canvas.AddComponent<Engine::UI::Canvas>();
    auto& object = canvas.AddChild("colorWheel");
    auto rect = object.AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    // The anchored position places the wheel's centre: 200 - 200 / 2 = 100 and 300 - 100 / 2 = 250
    // give the corner that At adds back. Change these numbers together.
    rect->SetAnchoredPosition({200.0f, 300.0f});
    rect->SetSizeDelta({200.0f, 100.0f});
    mpImage = object.AddComponent<Engine::UI::Image>();
    outline = object.AddComponent<Engine::UI::Outline>();
    auto picture = std::make_shared<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGB24, false);
    picture->SetPixel(0, 0, Red);
    picture->SetPixel(1, 0, Green);
    picture->SetPixel(0, 1, Blue);
    picture->SetPixel(1, 1, White);
    picture->Apply();
    wheel = object.AddComponent<Delivery::ColorWheelWidget>(picture, mpImage);
  }

  // A pointer at a point of the wheel's coordinates.
  static Engine::UI::PointerEventData At(float x, float y) {
    Engine::UI::PointerEventData data;
    data.position = {100.0f + x, 250.0f + y};
    return data;
  }

  Engine::LogCapture log;
  Orvane::Testing::FrameStepper frames;
  // Made from the application in frames, so it has to stay declared after it; members are
  // initialised in this order.
  Engine::GameObject& canvas = frames.application().scene().CreateRoot("Canvas");
  std::shared_ptr<Engine::UI::Image> mpImage;
  std::shared_ptr<Engine::UI::Outline> outline;
  std::shared_ptr<Delivery::ColorWheelWidget> wheel;
};

}  // namespace Tabula::Slate::Testing
