/*
 * Builds the settings popup and the button that goes with it as trees of game objects, and hands
 * back the component that drives each. For the popup, the layout comes first, because the closing
 * animation needs the root's CanvasGroup and the panel's RectTransform, and SettingsPopup needs
 * the finished buttons. The button's handler receives the popup it works with, so the popup is
 * built before BuildSettingsButton is called.
 */
#include "src/services/settings/settings_scene.h"

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/color.h"
#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/animator_controller.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"
#include "src/services/settings/settings_button_handler.h"
#include "src/services/settings/settings_popup.h"

namespace Orvane::Base::Settings::Delivery {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
namespace UI = Engine::UI;

// Anchors are fractions of the parent's area, so a button scales with whatever holds it.
std::shared_ptr<UI::Button> AddButton(GameObject& parent, const std::string& name, const std::string& text,
                                      Vector2 anchorMin, Vector2 anchorMax) {
  return UI::Build::MakeButton(UI::Build::AddArea(parent, name, anchorMin, anchorMax), text,
                               Color(0.85f, 0.88f, 0.95f));
}

// Open holds the popup as laid out; Closing fades it and shrinks the panel, then leaves the machine.
std::shared_ptr<const UI::AnimatorController> ClosingAnimation(const std::shared_ptr<UI::CanvasGroup>& group,
                                                               const std::shared_ptr<UI::RectTransform>& panel) {
  // The animator's states keep this callback, so it holds weak pointers: the animation neither
  // keeps the components alive nor touches them once they are gone.
  const auto show = [group = std::weak_ptr<UI::CanvasGroup>(group),
                     panel = std::weak_ptr<UI::RectTransform>(panel)](float closed) {
    if (const auto alive = group.lock()) alive->SetAlpha(1.0f - closed);
    // At closed = 0.5 the alpha is 0.5 and the scale 0.95; at 1 the popup is invisible and the
    // panel at 0.9 of its size. Depth scale stays 1.
    const float scale = 1.0f - 0.1f * closed;
    if (const auto alive = panel.lock()) alive->SetLocalScale({scale, scale, 1.0f});
  };
  auto controller = std::make_shared<UI::AnimatorController>();
  controller->AddTrigger(SettingsPopup::CloseTrigger);
  // Ignores the state's own progress and shows the popup fully opaque and at full size.
  controller->AddState({"Open", 0.0f, [show](float) { show(0.0f); }});
  controller->AddState({"Closing", ClosingSeconds, show});
  controller->AddTransition({"Open", "Closing", {{SettingsPopup::CloseTrigger}}, std::nullopt});
  // Has no trigger condition: once Closing has played, the machine leaves by itself.
  controller->AddTransition({"Closing", std::string(UI::AnimatorController::Exit), {}, 1.0f});
  return controller;
}

}  // namespace

std::shared_ptr<SettingsPopup> BuildSettingsPopup(GameObject& parent) {
  auto& root = UI::Build::AddStretched(parent, "SettingsPopup");
  auto group = root.AddComponent<UI::CanvasGroup>();
  auto& background = UI::Build::AddStretched(root, "background");
  background.AddComponent<UI::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
  auto backgroundButton = background.AddComponent<UI::Button>();

  // The panel takes the middle 76% of the width and 24% of the height. Its buttons are anchored to
  // the panel, not to the screen.
  auto& panel = UI::Build::AddArea(root, "panel", {0.12f, 0.38f}, {0.88f, 0.62f});
  panel.AddComponent<UI::Image>()->SetColor(Color(0.97f, 0.97f, 0.95f));
  auto privacy = AddButton(panel, "adsPrivacyButton", "Ads privacy options", {0.08f, 0.55f}, {0.92f, 0.85f});
  auto close = AddButton(panel, "closeButton", "Close", {0.08f, 0.15f}, {0.92f, 0.45f});

  root.AddComponent<UI::Animator>(ClosingAnimation(group, panel.GetComponent<UI::RectTransform>()));
  // The backdrop and the close button go in one list as the two ways to close; the privacy button
  // is passed apart from them.
  return root.AddComponent<SettingsPopup>(std::vector{backgroundButton, close}, privacy);
}

std::shared_ptr<SettingsButtonHandler> BuildSettingsButton(GameObject& parent,
                                                           std::shared_ptr<SettingsPopup> settingsPopup) {
  auto& handlerObject = UI::Build::AddStretched(parent, "SettingsButtonHandler");
  // Covers 25% of the width and 5% of the height, 3% away from the right and top edges.
  auto button = AddButton(handlerObject, "settingsButton", "Settings", {0.72f, 0.92f}, {0.97f, 0.97f});
  return handlerObject.AddComponent<SettingsButtonHandler>(std::move(settingsPopup), std::move(button));
}

}  // namespace Orvane::Base::Settings::Delivery
