/*
 * Assembles the colour picker from the back forwards: a scrim, a card, the close button, the wheel
 * and the grid of presets. Each step puts the widgets it makes into one layout, which is handed to
 * the popup view at the end, when it is complete. The wheel picture is used twice: a round copy is
 * shown, while the square original goes to the wheel widget for sampling.
 */
#include "app/scene/color_picker_popup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scene/buttons.h"
#include "app/scene/icons.h"
#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/board/color_picker/color_picker_popup_view.h"
#include "src/board/color_picker/color_preset_widget.h"
#include "src/board/color_picker/color_wheel_widget.h"

namespace Tabula::App {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using namespace SceneParts;
namespace UI = Engine::UI;

constexpr Vector2 CardSize{940.0f, 1300.0f};
constexpr float WheelSide = 720.0f;
// Measured from the card's centre, so the wheel reaches from -230 to 490 in a card that ends at
// -650 and 650.
constexpr float WheelY = 130.0f;
constexpr float IndicatorSide = 76.0f;
// Six columns of 145 take 870 units, leaving 35 on either side within the 940 of the card.
constexpr float PresetPitch = 145.0f;
constexpr float PresetSwatch = 112.0f;
// Two rows of 145 centred here reach from -572 to -282, which leaves 52 units below the wheel.
// Moving or enlarging either one has to keep that gap.
constexpr float PresetsY = -427.0f;

// The wheel as the screen shows it: the picture resampled to the pixels it covers, inside a circle
// with a smooth edge. The square picture itself stays what the wheel samples.
std::shared_ptr<Engine::Texture2D> RoundPicture(const Engine::Texture2D& wheel, int pixels) {
  auto round = std::make_shared<Engine::Texture2D>(pixels, pixels, Engine::TextureFormat::RGBA32, false);
  const float radius = static_cast<float>(pixels) / 2.0f;
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      // The added half samples at pixel centres, so u and v stay strictly between 0 and 1.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(pixels);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels);
      Color color = wheel.GetPixelBilinear(u, v);
      const float distance = std::hypot(u - 0.5f, v - 0.5f) * static_cast<float>(pixels);
      // Replaces the picture's own alpha with a one-pixel soft edge. For 100 pixels the radius is
      // 50: a distance of 49.5 gives 1, 50 gives 0.5, and 50.5 gives 0.
      color.a = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
      round->SetPixel(x, y, color);
    }
  round->Apply();
  return round;
}

std::shared_ptr<Slate::Delivery::ColorWheelWidget> AddWheel(GameObject& card,
                                                            std::shared_ptr<Engine::Texture2D> wheelTexture,
                                                            Slate::Delivery::ColorPickerPopupLayout& layout) {
  auto& wheel = AddCentred(card, "colorWheel", {0.0f, WheelY}, {WheelSide, WheelSide});
  // The shape behind the picture; its outline is the ring that shows the current colour.
  auto mpImage = AddImage(wheel, Icons::Disc(Pixels(WheelSide)), Palette::White, true);
  AddOutline(wheel, Palette::WheelRing, 12.0f);
  // A child of the disc, so it covers the disc but leaves the touches to it; the disc is the image
  // that the wheel widget receives.
  AddImage(AddStretched(wheel, "wheelPicture"), RoundPicture(*wheelTexture, Pixels(WheelSide)), Palette::White, false);

  auto& indicator =
      AddRect(wheel, "wheelIndicator", {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {IndicatorSide, IndicatorSide});
  layout.wheelIndicator = AddImage(indicator, Icons::Disc(Pixels(IndicatorSide)), Palette::White, false);
  layout.wheelIndicatorTransform = indicator.GetComponent<UI::RectTransform>();
  auto& rim = AddStretched(indicator, "indicatorRing");
  AddImage(rim, Icons::Ring(Pixels(IndicatorSide), 14.0f), Palette::Paper, false);
  AddOutline(rim, Palette::WheelIndicatorEdge, 2.0f);
  // Starts hidden, so no indicator stands at an arbitrary place before a colour has a position on
  // the wheel.
  indicator.SetActive(false);
  // The texture is moved only here, because RoundPicture above still has to read it.
  return wheel.AddComponent<Slate::Delivery::ColorWheelWidget>(std::move(wheelTexture), mpImage);
}

void AddPresets(GameObject& card, Slate::Delivery::ColorPickerPopupLayout& layout) {
  auto& presets = AddCentred(card, "presetWidgets", {0.0f, PresetsY}, {PresetPitch * 6.0f, PresetPitch * 2.0f});
  // One picture serves all the presets, since each image tints it with its own colour.
  const auto swatch = Icons::Swatch(Pixels(PresetSwatch));
  for (std::size_t index = 0; index < ColorPresets.size(); ++index) {
    const int column = static_cast<int>(index % 6);
    const int row = static_cast<int>(index / 6);
    // Centres the grid on its parent: columns run from -2.5 to 2.5 pitches and rows from 0.5
    // downwards. Index 7 is column 1, row 1, so it lands at (-217.5, -72.5). The 6 here must match
    // the parent's width, and more than 12 presets would need a third row.
    const Vector2 position{(static_cast<float>(column) - 2.5f) * PresetPitch,
                           (0.5f - static_cast<float>(row)) * PresetPitch};
    // The hit area is 140 units square, larger than the 112-unit swatch, and leaves 5 units
    // between neighbours.
    auto preset = AddIconButton(presets, ColorPresets[index].name, position, {PresetPitch - 5.0f, PresetPitch - 5.0f},
                                swatch, PresetSwatch, ColorPresets[index].color);
    AddOutline(*preset.icon->gameObject(), Palette::SwatchEdge, 3.0f);
    layout.presetWidgets.push_back(preset.button->gameObject()->AddComponent<Slate::Delivery::ColorPresetWidget>(
        preset.button, ColorPresets[index].color));
  }
}

}  // namespace

std::shared_ptr<Slate::Delivery::ColorPickerPopupView> BuildColorPickerPopup(GameObject& viewsContainer) {
  // Loaded and checked before any object is created, so a missing picture leaves no half-built
  // popup under the container.
  auto wheelTexture = Engine::Resources::LoadTexture("color_wheel");
  if (!wheelTexture)
    throw Engine::InvalidOperationException(
        "The colour wheel picture images/color_wheel.png is missing from the assets");

  auto& root = AddStretched(viewsContainer, "ColorPickerPopupView");
  // The scrim takes touches too, so they do not reach the screen behind the popup.
  AddImage(root, nullptr, Palette::Scrim, true);
  auto& card = AddCard(root, "card", CardSize);
  AddLabel(AddRect(card, "title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 110.0f}), "Pick a colour", 56.0f,
           Palette::Ink);

  Slate::Delivery::ColorPickerPopupLayout layout;
  // The centre lies 90 units in from the card's right and top edges, and the hit area reaches 75
  // from it, so 15 units remain to each edge.
  layout.closeButton = AddIconButton(card, "closeButton", {CardSize.x / 2.0f - 90.0f, CardSize.y / 2.0f - 90.0f},
                                     {150.0f, 150.0f}, Icons::Close(Pixels(72.0f)), 72.0f, Palette::Muted)
                           .button;
  // Besides returning the widget, AddWheel fills the indicator's fields in the same layout.
  layout.colorWheel = AddWheel(card, std::move(wheelTexture), layout);
  AddPresets(card, layout);
  return root.AddComponent<Slate::Delivery::ColorPickerPopupView>(std::move(layout));
}

}  // namespace Tabula::App
