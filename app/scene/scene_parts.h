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
class Image;
class Text;
}  // namespace Engine::UI

// The small pieces every screen and popup layout is built from (its buttons come from buttons.h, its
// colours from palette.h). Sizes and positions are canvas units of a layout 1080 units wide.
namespace Tabula::App::SceneParts {

inline constexpr float ReferenceWidth = 1080.0f;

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

// A popup's card: a rounded paper plate of the size, centred on the parent, that takes the pointer.
Engine::GameObject& AddCard(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size);

// An outline of the given colour and width in units around the object's graphic.
void AddOutline(Engine::GameObject& object, Engine::Color color, float width);

}  // namespace Tabula::App::SceneParts
