#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

// The few shapes every screen built in code is made of, so that layouts read as what they place.
namespace Engine::UI::Build {

// A root object holding a screen-space canvas that takes pointer hits, laid out referenceWidth
// units wide and drawn at sortingOrder in the screen's stack.
GameObject& AddCanvas(Scene& scene, const std::string& name, int sortingOrder, float referenceWidth);

// A child whose rectangle spans its parent between two anchor corners (0..1 of the parent), its own
// corners offset from them by offsetMin and offsetMax.
GameObject& AddArea(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 offsetMin = {}, Vector2 offsetMax = {});

// A child filling its parent.
GameObject& AddStretched(GameObject& parent, const std::string& name);

// A child of a fixed size, placed at position from an anchor point of its parent.
GameObject& AddRect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position,
                    Vector2 size);

struct LabelStyle {
  float fontSize = 48.0f;
  Color color{0.1f, 0.1f, 0.12f, 1.0f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

// A label filling its parent that lets touches through.
std::shared_ptr<Text> AddLabel(GameObject& parent, const std::string& name, const std::string& text,
                               const LabelStyle& style = {});

// A button filling object: a coloured image, the button, and a label named "label".
std::shared_ptr<Button> MakeButton(GameObject& object, const std::string& text, Color fill,
                                   const LabelStyle& style = {});

}  // namespace Engine::UI::Build
