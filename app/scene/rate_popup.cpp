/*
 * Builds the rate popup: a backdrop that dims the screen and takes touches, a card with the
 * question, and three buttons stacked below it. The buttons go to RatePopupView in the order rate,
 * write, close, which must match its constructor.
 */
#include "app/scene/rate_popup.h"

#include "app/scene/buttons.h"
#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "src/services/rating/rate_popup_view.h"

namespace Tabula::App {
namespace {

using Engine::Vector2;
using namespace SceneParts;

// Tall enough for the stack: the lowest button, centred at -290, ends at -365, 65 units above the
// card's edge at -430.
constexpr Vector2 RateCardSize{900.0f, 860.0f};
constexpr Vector2 RateButtonSize{760.0f, 150.0f};

}  // namespace

std::shared_ptr<Orvane::Base::AppRate::Delivery::RatePopupView> BuildRatePopupView(Engine::GameObject& viewsContainer) {
  auto& root = AddStretched(viewsContainer, "RatePopupView");
  AddImage(root, nullptr, Palette::Scrim, true);

  auto& panel = AddCard(root, "panel", RateCardSize);
  auto& question = AddRect(panel, "question", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {780.0f, 160.0f});
  AddLabel(question, "Do you enjoy drawing here?", 52.0f, Palette::Ink)->SetWrap(true);

  // The button centres step down by 180 units, from 70 to -110 to -290, so buttons 150 high have
  // gaps of 30.
  auto rate =
      AddTextButton(panel, "rateButton", {0.0f, 70.0f}, RateButtonSize, "Rate", Palette::Accent, Palette::Paper);
  auto write = AddTextButton(panel, "writeButton", {0.0f, -110.0f}, RateButtonSize, "Write feedback",
                             Palette::AccentWash, Palette::Accent);
  auto close =
      AddTextButton(panel, "closeButton", {0.0f, -290.0f}, RateButtonSize, "Not now", Palette::Quiet, Palette::Ink);
  return root.AddComponent<Orvane::Base::AppRate::Delivery::RatePopupView>(rate, write, close);
}

}  // namespace Tabula::App
