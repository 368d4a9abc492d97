/*
 * Builds the message popup in code: a dimmed backdrop, a card, the message label and two buttons,
 * then hands the label and both buttons to InfoPopupView on the root. ButtonRow sits on the card
 * and places OK again when the card is enabled, going by whether the cancel object is switched on.
 * Cancel must therefore be switched on or off before the popup is shown.
 */
#include "app/scene/info_popup.h"

#include <memory>
#include <utility>

#include "app/scene/buttons.h"
#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "src/landing/widgets/info_popup_view.h"

namespace Tabula::App {
namespace {

using namespace SceneParts;
using Engine::Vector2;

// From the card's centre. A 150-unit button centred at -185 reaches down to -260, which leaves 40
// units above the card's lower edge at -300.
constexpr float ButtonsY = -185.0f;
// Centre to centre: 340-unit buttons at -200 and 200 keep a gap of 60 units between them.
constexpr float ButtonsApart = 400.0f;

// OK on the right of cancel, or alone in the middle when the popup opens without a cancel button.
class ButtonRow final : public Engine::Component {
 public:
  ButtonRow(std::shared_ptr<Engine::UI::RectTransform> ok, std::shared_ptr<Engine::UI::RectTransform> cancel)
      : ok(std::move(ok)), cancel(std::move(cancel)) {}

 protected:
  // The popup decides on its cancel button before it opens.
  void OnEnable() override {
    // activeSelf is the button's own switch, so this reads the choice made for cancel and not
    // whether its parents are shown. With cancel on, OK goes to x 200, otherwise to 0.
    const bool pair = cancel->gameObject()->activeSelf();
    ok->SetAnchoredPosition({pair ? ButtonsApart / 2.0f : 0.0f, ButtonsY});
  }

 private:
  std::shared_ptr<Engine::UI::RectTransform> ok;
  std::shared_ptr<Engine::UI::RectTransform> cancel;
};

}  // namespace

std::shared_ptr<InfoPopup::Delivery::InfoPopupView> BuildInfoPopup(Engine::GameObject& viewsContainer) {
  constexpr Vector2 CardSize{900.0f, 600.0f};
  constexpr Vector2 ButtonSize{340.0f, 150.0f};
  auto& root = AddStretched(viewsContainer, "InfoPopupView");
  AddImage(root, nullptr, Palette::Scrim, true);
  auto& card = AddCard(root, "card", CardSize);
  auto& message = AddRect(card, "contentText", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f}, {780.0f, 300.0f});
  auto contentText = AddLabel(message, "", 50.0f, Palette::Ink);
  contentText->SetWrap(true);

  auto cancel = AddTextButton(card, "cancelButton", {-ButtonsApart / 2.0f, ButtonsY}, ButtonSize, "Cancel",
                              Palette::Quiet, Palette::Ink);
  auto ok = AddTextButton(card, "okButton", {ButtonsApart / 2.0f, ButtonsY}, ButtonSize, "OK", Palette::Accent,
                          Palette::Paper);
  card.AddComponent<ButtonRow>(ok->gameObject()->GetComponent<Engine::UI::RectTransform>(),
                               cancel->gameObject()->GetComponent<Engine::UI::RectTransform>());
  return root.AddComponent<InfoPopup::Delivery::InfoPopupView>(contentText, ok, cancel);
}

}  // namespace Tabula::App
