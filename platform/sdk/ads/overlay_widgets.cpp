/*
 * Builds areas, labels and buttons as child objects placed by anchors. AddLabel and AddButton both
 * start from AddArea, and a button is an area with a filled image and a label on top.
 */
#include "platform/sdk/ads/overlay_widgets.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

namespace Sdk::Ads {

namespace UI = Engine::UI;

Engine::GameObject& AddArea(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchorMin,
                            Engine::Vector2 anchorMax) {
  auto& object = parent.AddChild(name);
  auto rect = object.AddComponent<UI::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  // Without extra size the area is exactly the span between its anchors: (0.25, 0) to (0.75, 0.5)
  // covers the middle half of the parent's width and the lower half of its height.
  rect->SetSizeDelta({0.0f, 0.0f});
  return object;
}

std::shared_ptr<UI::Text> AddLabel(Engine::GameObject& parent, const std::string& text, float fontSize,
                                   Engine::Color color) {
  auto label = AddArea(parent, "label", {0.0f, 0.0f}, {1.0f, 1.0f}).AddComponent<UI::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(UI::TextAnchor::MiddleCenter);
  label->SetColor(color);
  // The label covers its whole parent, so as a raycast target it would lie over the button it
  // names.
  label->SetRaycastTarget(false);
  return label;
}

std::shared_ptr<UI::Button> AddButton(Engine::GameObject& parent, const std::string& name, const std::string& label,
                                      Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, Engine::Color fill) {
  auto& object = AddArea(parent, name, anchorMin, anchorMax);
  object.AddComponent<UI::Image>()->SetColor(fill);
  auto button = object.AddComponent<UI::Button>();
  AddLabel(object, label, 48.0f, Engine::Color(0.1f, 0.1f, 0.12f));
  return button;
}

}  // namespace Sdk::Ads
