/*
 * Assembles the rate popup in code as a tree of areas: a dimmed root over the whole container, a
 * panel inside it, then the question and three buttons stacked down the panel. Positions are
 * fractions of the parent area. No click is subscribed here; the buttons are handed to the
 * RatePopupView component, which connects them in its Init.
 */
#include "src/services/rating/rate_popup_scene.h"

#include <string>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/color.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/engine/ui/text.h"
#include "src/services/rating/rate_popup_view.h"

namespace Orvane::Base::AppRate::Delivery {
namespace {

using Engine::Color;
using Engine::GameObject;
namespace UI = Engine::UI;

constexpr Color Ink{0.1f, 0.1f, 0.12f};

// The button spans 0.1 to 0.9 of the panel's width and 0.15 of its height upwards from `bottom`.
// With bottoms of 0.5, 0.3 and 0.1 the top button covers 0.5 to 0.65, the question above starts at
// 0.7, and neighbouring buttons stay 0.05 apart.
std::shared_ptr<UI::Button> AddButton(GameObject& panel, const std::string& name, const std::string& text, float bottom,
                                      Color fill) {
  return UI::Build::MakeButton(UI::Build::AddArea(panel, name, {0.1f, bottom}, {0.9f, bottom + 0.15f}), text, fill,
                               {44.0f, Ink});
}

}  // namespace

std::shared_ptr<RatePopupView> BuildRatePopupView(GameObject& viewsContainer) {
  auto& root = UI::Build::AddArea(viewsContainer, "RatePopupView", {0.0f, 0.0f}, {1.0f, 1.0f});
  root.AddComponent<UI::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));

  auto& panel = UI::Build::AddArea(root, "panel", {0.1f, 0.3f}, {0.9f, 0.7f});
  panel.AddComponent<UI::Image>()->SetColor(Color(0.97f, 0.97f, 0.95f));
  auto& question = UI::Build::AddArea(panel, "question", {0.05f, 0.7f}, {0.95f, 0.95f});
  UI::Build::AddLabel(question, "label", "Do you enjoy drawing here?", {52.0f, Ink});

  auto rate = AddButton(panel, "rateButton", "Rate", 0.5f, Color(0.95f, 0.76f, 0.25f));
  auto write = AddButton(panel, "writeButton", "Write feedback", 0.3f, Color(0.8f, 0.85f, 0.95f));
  auto close = AddButton(panel, "closeButton", "Not now", 0.1f, Color(0.88f, 0.88f, 0.88f));
  // All three arguments have the same type, so a swapped pair would still compile: keep the order
  // rate, write, close.
  return root.AddComponent<RatePopupView>(rate, write, close);
}

}  // namespace Orvane::Base::AppRate::Delivery
