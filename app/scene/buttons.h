#pragma once

#include <memory>
#include <string>

#include "app/scene/scene_parts.h"

namespace Engine::UI {
class Button;
}

// Every button of the scene is made by these, so that each takes the touch and shows that it is
// held the same way. Sizes and positions are canvas units, as in SceneParts.
namespace Tabula::App::SceneParts {

// Makes `object` a button: a plate that takes the touch (the sprite tinted `plate`, or without a
// sprite a plain rectangle; Palette::Clear for an invisible hit area), darkening while it is held.
std::shared_ptr<Engine::UI::Button> MakeButton(Engine::GameObject& object,
                                               std::shared_ptr<Engine::Texture2D> plateSprite, Engine::Color plate);

// A tinted icon `size` units square at `offset` from the button's centre, a child named `name` that
// lets the pointer through; the icon darkens while the button is held instead of the plate.
std::shared_ptr<Engine::UI::Image> AddButtonIcon(Engine::UI::Button& button, const std::string& name,
                                                 std::shared_ptr<Engine::Texture2D> icon, float size,
                                                 Engine::Color tint, Engine::Vector2 offset = {});

// A caption "label" filling the button.
std::shared_ptr<Engine::UI::Text> AddCaption(Engine::UI::Button& button, const std::string& text, float fontSize,
                                             Engine::Color ink);

struct IconButton {
  std::shared_ptr<Engine::UI::Button> button;
  std::shared_ptr<Engine::UI::Image> icon;
};
// A button whose whole rectangle takes the touch (an invisible hit area), with a tinted icon
// "<name>Icon" of iconSize units in its middle, raised by iconLift units.
IconButton AddIconButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position,
                         Engine::Vector2 size, std::shared_ptr<Engine::Texture2D> icon, float iconSize,
                         Engine::Color iconColor, float iconLift = 0.0f);

// A text button on a coloured rounded plate.
std::shared_ptr<Engine::UI::Button> AddTextButton(Engine::GameObject& parent, const std::string& name,
                                                  Engine::Vector2 position, Engine::Vector2 size,
                                                  const std::string& text, Engine::Color plate, Engine::Color ink);

}  // namespace Tabula::App::SceneParts
