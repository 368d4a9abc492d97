#pragma once

#include <memory>
#include <string>

#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/draw_command.h"
#include "platform/engine/ui/scene_building.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

// The small pieces every screen and popup layout is built from. Sizes and positions are canvas
// units of a layout 1080 units wide.
namespace Tabula::App::SceneParts {

inline constexpr float ReferenceWidth = 1080.0f;
inline constexpr Engine::Color Ink{0.2f, 0.22f, 0.28f, 1.0f};
inline constexpr Engine::Color Muted{0.4f, 0.42f, 0.48f, 1.0f};
inline constexpr Engine::Color Paper{0.98f, 0.98f, 0.99f, 1.0f};
inline constexpr Engine::Color Accent{0.2f, 0.45f, 0.95f, 1.0f};
inline constexpr Engine::Color AccentWash{Accent.r, Accent.g, Accent.b, 0.12f};
// The plate of a button that is not the main choice.
inline constexpr Engine::Color Quiet{0.9f, 0.91f, 0.94f, 1.0f};
// The dimmed backdrop behind a popup.
inline constexpr Engine::Color Scrim{0.05f, 0.06f, 0.1f, 0.55f};

// Screen pixels per canvas unit, for pictures that should show one to one.
float PixelsPerUnit();
int Pixels(float units);

// Rectangles spanning the parent between anchor corners, filling it, or of a fixed size.
using Engine::UI::Build::AddArea;
using Engine::UI::Build::AddRect;
using Engine::UI::Build::AddStretched;
// The same, centred on the parent's centre.
Engine::GameObject& AddCentred(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position,
                               Engine::Vector2 size);

// An image on the object; without a sprite a plain rectangle. Decorations let the pointer through.
std::shared_ptr<Engine::UI::Image> AddImage(Engine::GameObject& object, std::shared_ptr<Engine::Texture2D> sprite,
                                            Engine::Color color, bool raycastTarget);
// A label filling the object's rectangle.
std::shared_ptr<Engine::UI::Text> AddLabel(Engine::GameObject& object, const std::string& text, float fontSize,
                                           Engine::Color color,
                                           Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter);

struct IconButton {
  std::shared_ptr<Engine::UI::Button> button;
  std::shared_ptr<Engine::UI::Image> icon;
};
// A button whose whole rectangle takes the touch (an invisible hit area), with a tinted icon of
// iconSize units in its middle, raised by iconLift units.
IconButton AddIconButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position,
                         Engine::Vector2 size, std::shared_ptr<Engine::Texture2D> icon, float iconSize,
                         Engine::Color iconColor, float iconLift = 0.0f);
// A text button on a coloured rounded plate.
std::shared_ptr<Engine::UI::Button> AddTextButton(Engine::GameObject& parent, const std::string& name,
                                                  Engine::Vector2 position, Engine::Vector2 size,
                                                  const std::string& text, Engine::Color plate, Engine::Color ink);

// A popup's card: a rounded paper plate of the size, centred on the parent, that takes the pointer.
Engine::GameObject& AddCard(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size);

// An outline of the given colour and width in units around the object's graphic.
void AddOutline(Engine::GameObject& object, Engine::Color color, float width);

}  // namespace Tabula::App::SceneParts
