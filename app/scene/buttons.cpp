/*
 * Builds buttons in layers: a plate image that takes the touch, then the button component on the
 * same object, then an icon or caption as a child. The two larger builders place the object first
 * and pass it through MakeButton, so a change there reaches both.
 */
#include "app/scene/buttons.h"

#include "app/scene/icons.h"
#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace Tabula::App::SceneParts {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
namespace UI = Engine::UI;

namespace {

constexpr float TextButtonCorner = 28.0f;
constexpr float TextButtonFontSize = 44.0f;

}  // namespace

std::shared_ptr<UI::Button> MakeButton(GameObject& object, std::shared_ptr<Engine::Texture2D> plateSprite,
                                       Color plate) {
  // The image is what the pointer hits, so even an invisible button needs one.
  AddImage(object, std::move(plateSprite), plate, true);
  return object.AddComponent<UI::Button>();
}

std::shared_ptr<UI::Image> AddButtonIcon(UI::Button& button, const std::string& name,
                                         std::shared_ptr<Engine::Texture2D> icon, float size, Color tint,
                                         Vector2 offset) {
  auto& object = AddCentred(*button.gameObject(), name, offset, {size, size});
  auto image = AddImage(object, std::move(icon), tint, false);
  // From here the held state darkens the icon instead of the plate. A clear plate has no visible
  // colour to darken, so without this an icon button would show no reaction.
  button.SetTargetGraphic(image);
  return image;
}

std::shared_ptr<UI::Text> AddCaption(UI::Button& button, const std::string& text, float fontSize, Color ink) {
  return AddLabel(AddStretched(*button.gameObject(), "label"), text, fontSize, ink);
}

IconButton AddIconButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                         std::shared_ptr<Engine::Texture2D> icon, float iconSize, Color iconColor, float iconLift) {
  auto button = MakeButton(AddCentred(parent, name, position, size), nullptr, Palette::Clear);
  auto image = AddButtonIcon(*button, name + "Icon", std::move(icon), iconSize, iconColor, {0.0f, iconLift});
  return {button, image};
}

std::shared_ptr<UI::Button> AddTextButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                          const std::string& text, Color plate, Color ink) {
  // The plate is drawn at the button's own size in pixels, with the corner converted the same way,
  // so the rounding is not distorted by stretching one shared picture over different sizes.
  auto button = MakeButton(
      AddCentred(parent, name, position, size),
      Icons::RoundedRect(Pixels(size.x), Pixels(size.y), static_cast<float>(Pixels(TextButtonCorner)), false), plate);
  AddCaption(*button, text, TextButtonFontSize, ink);
  return button;
}

}  // namespace Tabula::App::SceneParts
