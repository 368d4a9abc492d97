#pragma once

#include <memory>
#include <string>

#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

// The few widgets the simulated SDKs build their screens from, placed by anchors in the parent.
namespace Sdk::Ads {

Engine::GameObject& AddArea(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchorMin,
                            Engine::Vector2 anchorMax);

// A label filling the parent; it lets the pointer through.
std::shared_ptr<Engine::UI::Text> AddLabel(Engine::GameObject& parent, const std::string& text, float fontSize,
                                           Engine::Color color);

// A filled button named `name` with a centred label.
std::shared_ptr<Engine::UI::Button> AddButton(Engine::GameObject& parent, const std::string& name,
                                              const std::string& label, Engine::Vector2 anchorMin,
                                              Engine::Vector2 anchorMax, Engine::Color fill);

}  // namespace Sdk::Ads
