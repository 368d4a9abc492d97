#include "src/services/rating/rate_popup_scene.h"

#include <string>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/color.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "src/services/rating/rate_popup_view.h"

namespace Orvane::Base::AppRate::Delivery {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
namespace UI = Engine::UI;

// A rectangle spanning the parent between two anchor corners.
GameObject& AddArea(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
  auto& object = parent.AddChild(name);
  auto rect = object.AddComponent<UI::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetSizeDelta({0.0f, 0.0f});
  return object;
}

std::shared_ptr<UI::Text> AddLabel(GameObject& parent, const std::string& text, float fontSize, Color color) {
  auto label = AddArea(parent, "label", {0.0f, 0.0f}, {1.0f, 1.0f}).AddComponent<UI::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(UI::TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

std::shared_ptr<UI::Button> AddButton(GameObject& panel, const std::string& name, const std::string& text, float bottom,
                                      Color fill) {
  auto& object = AddArea(panel, name, {0.1f, bottom}, {0.9f, bottom + 0.15f});
  object.AddComponent<UI::Image>()->SetColor(fill);
  auto button = object.AddComponent<UI::Button>();
  AddLabel(object, text, 44.0f, Color(0.1f, 0.1f, 0.12f));
  return button;
}

}  // namespace

std::shared_ptr<RatePopupView> BuildRatePopupView(GameObject& viewsContainer) {
  auto& root = AddArea(viewsContainer, "RatePopupView", {0.0f, 0.0f}, {1.0f, 1.0f});
  root.AddComponent<UI::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));

  auto& panel = AddArea(root, "panel", {0.1f, 0.3f}, {0.9f, 0.7f});
  panel.AddComponent<UI::Image>()->SetColor(Color(0.97f, 0.97f, 0.95f));
  auto& question = AddArea(panel, "question", {0.05f, 0.7f}, {0.95f, 0.95f});
  AddLabel(question, "Do you enjoy drawing here?", 52.0f, Color(0.1f, 0.1f, 0.12f));

  auto rate = AddButton(panel, "rateButton", "Rate", 0.5f, Color(0.95f, 0.76f, 0.25f));
  auto write = AddButton(panel, "writeButton", "Write feedback", 0.3f, Color(0.8f, 0.85f, 0.95f));
  auto close = AddButton(panel, "closeButton", "Not now", 0.1f, Color(0.88f, 0.88f, 0.88f));
  return root.AddComponent<RatePopupView>(rate, write, close);
}

}  // namespace Orvane::Base::AppRate::Delivery
