#pragma once

#include <array>
#include <memory>

#include "platform/engine/system/color.h"

namespace Engine {
class GameObject;
}

namespace Tabula::Slate::Delivery {
class ColorPickerPopupView;
}

namespace Tabula::App {

struct ColorPreset {
  const char* name;
  Engine::Color color;
};

// The preset colours in the order they are shown: the rainbow a child reaches for first, then pink,
// brown and a skin tone for people and trees, and grey and black for outlines and writing.
inline constexpr std::array<ColorPreset, 12> ColorPresets{{
    {"red", {0.898f, 0.224f, 0.208f, 1.0f}},
    {"orange", {0.984f, 0.549f, 0.0f, 1.0f}},
    {"yellow", {0.992f, 0.847f, 0.208f, 1.0f}},
    {"green", {0.263f, 0.627f, 0.278f, 1.0f}},
    {"skyBlue", {0.161f, 0.714f, 0.965f, 1.0f}},
    {"blue", {0.118f, 0.337f, 0.835f, 1.0f}},
    {"purple", {0.557f, 0.141f, 0.667f, 1.0f}},
    {"pink", {0.941f, 0.384f, 0.573f, 1.0f}},
    {"brown", {0.475f, 0.333f, 0.282f, 1.0f}},
    {"peach", {1.0f, 0.8f, 0.667f, 1.0f}},
    {"grey", {0.6f, 0.6f, 0.6f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
}};

// Builds the colour picker under the views container: "ColorPickerPopupView" dims the screen around
// a card with the close button "closeButton", the wheel "colorWheel" (its picture the asset
// images/color_wheel.png, shown round, and its indicator "wheelIndicator") and the preset buttons,
// the children of "presetWidgets" in the order of ColorPresets. Throws InvalidOperationException
// when the wheel picture is missing from the assets.
std::shared_ptr<Slate::Delivery::ColorPickerPopupView> BuildColorPickerPopup(Engine::GameObject& viewsContainer);

}  // namespace Tabula::App
