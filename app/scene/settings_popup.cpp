/*
 * Builds the settings popup and the button that opens onto it, as object trees under a given
 * parent. The popup's scrim, card and buttons are laid out first; then the root gets an animator,
 * whose controller works on the root's canvas group and the card's rectangle, and last the
 * SettingsPopup component, which is handed the buttons. The popup has to be built before the
 * settings button, because its handler takes the popup as an argument.
 */
#include "app/scene/settings_popup.h"

#include <string>
#include <vector>

#include "app/scene/buttons.h"
#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/animator_controller.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/landing/widgets/button_feedback.h"
#include "src/services/settings/settings_button_handler.h"
#include "src/services/settings/settings_popup.h"

namespace Tabula::App {
namespace {

using Engine::Vector2;
using Orvane::Base::Settings::Delivery::SettingsButtonHandler;
using Orvane::Base::Settings::Delivery::SettingsPopup;
using namespace SceneParts;
namespace UI = Engine::UI;

constexpr Vector2 SettingsCardSize{900.0f, 560.0f};
constexpr Vector2 SettingsButtonSize{760.0f, 150.0f};

// Open holds the popup as laid out; Closing fades it and shrinks the panel, then leaves the machine.
std::shared_ptr<const UI::AnimatorController> ClosingAnimation(const std::shared_ptr<UI::CanvasGroup>& group,
                                                               const std::shared_ptr<UI::RectTransform>& panel) {
  // Weak pointers, so that the state callbacks do not own the components they change; once one of
  // them is gone, its part of the step is skipped.
  const auto show = [group = std::weak_ptr<UI::CanvasGroup>(group),
                     panel = std::weak_ptr<UI::RectTransform>(panel)](float closed) {
    if (const auto alive = group.lock()) alive->SetAlpha(1.0f - closed);
    // Halfway, at closed = 0.5, the alpha is 0.5 and the scale 0.95; at 1 the popup is invisible
    // and the panel at 0.9 of its size.
    const float scale = 1.0f - 0.1f * closed;
    if (const auto alive = panel.lock()) alive->SetLocalScale({scale, scale, 1.0f});
  };
  auto controller = std::make_shared<UI::AnimatorController>();
  controller->AddTrigger(SettingsPopup::CloseTrigger);
  // Open ignores the value it is handed and keeps applying 0: full alpha, full scale.
  controller->AddState({"Open", 0.0f, [show](float) { show(0.0f); }});
  controller->AddState({"Closing", SettingsClosingSeconds, show});
  controller->AddTransition({"Open", "Closing", {{SettingsPopup::CloseTrigger}}, std::nullopt});
  // No trigger is named here: the 1.0 lets Closing run to its end before the machine exits, so the
  // fade is not cut short.
  controller->AddTransition({"Closing", std::string(UI::AnimatorController::Exit), {}, 1.0f});
  return controller;
}

}  // namespace

std::shared_ptr<SettingsPopup> BuildSettingsPopup(Engine::GameObject& parent) {
  auto& root = AddStretched(parent, "SettingsPopup");
  auto group = root.AddComponent<UI::CanvasGroup>();
  // Added before the card so that it lies behind it: a tap on the card stays with the card, one
  // beside it reaches this button.
  auto backgroundButton = MakeButton(AddStretched(root, "background"), nullptr, Palette::Scrim);

  auto& panel = AddCard(root, "panel", SettingsCardSize);
  // Centres 190 units apart leave 40 between the two buttons, each 150 high.
  auto privacy = AddTextButton(panel, "adsPrivacyButton", {0.0f, 95.0f}, SettingsButtonSize, "Ads privacy options",
                               Palette::Accent, Palette::Paper);
  auto close =
      AddTextButton(panel, "closeButton", {0.0f, -95.0f}, SettingsButtonSize, "Close", Palette::Quiet, Palette::Ink);

  root.AddComponent<UI::Animator>(ClosingAnimation(group, panel.GetComponent<UI::RectTransform>()));
  return root.AddComponent<SettingsPopup>(std::vector{backgroundButton, close}, privacy);
}

std::shared_ptr<SettingsButtonHandler> BuildSettingsButton(Engine::GameObject& parent, Vector2 position, Vector2 size,
                                                           std::shared_ptr<SettingsPopup> settingsPopup) {
  // This object fills the parent, so a position from its centre is also one from the parent's
  // centre.
  auto& handlerObject = AddStretched(parent, "SettingsButtonHandler");
  auto button =
      AddTextButton(handlerObject, "settingsButton", position, size, "Settings", Palette::AccentWash, Palette::Accent);
  button->gameObject()->AddComponent<Shared::Delivery::ButtonFeedback>();
  return handlerObject.AddComponent<SettingsButtonHandler>(std::move(settingsPopup), std::move(button));
}

}  // namespace Tabula::App
