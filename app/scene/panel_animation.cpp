/*
 * Makes the state machine that slides the tool panel and turns its chevron. Its four states drive
 * one shared PanelPoser: the moving states pass their normalised time to it, the resting ones hold
 * an end pose. The poser remembers where the current slide began, so a reversed slide carries on
 * without a jump.
 */
#include "app/scene/panel_animation.h"

#include <string>

#include "platform/engine/ui/animator_controller.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/rx/tween/easings.h"

namespace Tabula::App {
namespace {

using Engine::UI::AnimatorController;
using Engine::UI::RectTransform;

// Where a pose puts the panel and the chevron.
struct Pose {
  float y;
  float chevronDegrees;
};

class PanelPoser {
 public:
  PanelPoser(std::weak_ptr<RectTransform> panel, std::weak_ptr<RectTransform> chevron)
      : panel_(std::move(panel)), chevron_(std::move(chevron)) {}

  // A slide towards target at normalised time t, from wherever the panel was when it began.
  void SlideTo(const Pose& target, float t) {
    // The controller's callbacks own the poser, so it holds the panel and chevron weakly and does
    // not keep them alive. Once either is gone, the pose is skipped.
    const auto panel = panel_.lock();
    const auto chevron = chevron_.lock();
    if (!panel || !chevron) return;
    // The start is taken only at time 0, so a slide's first call must pass 0. Opening from -600 to
    // 0 and cut short halfway, the panel is at -300 and the chevron at 90 degrees; closing then
    // starts from there.
    if (t <= 0.0f) from_ = {panel->anchoredPosition().y, chevron->localEulerAngles().z};
    const float eased = Orvane::Utils::easings::Easings::SineInOut(t);
    // Only y is animated; x stays as the layout set it.
    panel->SetAnchoredPosition({panel->anchoredPosition().x, from_.y + (target.y - from_.y) * eased});
    chevron->SetLocalEulerAngles(
        {0.0f, 0.0f, from_.chevronDegrees + (target.chevronDegrees - from_.chevronDegrees) * eased});
  }

 private:
  std::weak_ptr<RectTransform> panel_;
  std::weak_ptr<RectTransform> chevron_;
  Pose from_{};
};

}  // namespace

std::shared_ptr<const AnimatorController> PanelAnimation::Make(std::shared_ptr<RectTransform> panel,
                                                               std::shared_ptr<RectTransform> chevron, float openY,
                                                               float closedY) {
  const auto poser = std::make_shared<PanelPoser>(panel, chevron);
  const Pose open{openY, 0.0f};
  const Pose closed{closedY, 180.0f};
  const auto slide = [poser](Pose target) { return [poser, target](float t) { poser->SlideTo(target, t); }; };
  // Time 1 gives the full target whatever start is stored, and leaves that start untouched.
  const auto hold = [poser](Pose target) { return [poser, target](float) { poser->SlideTo(target, 1.0f); }; };

  auto controller = std::make_shared<AnimatorController>();
  controller->AddBool("opened");
  controller->AddState({"Closed", 0.0f, hold(closed)});
  controller->AddState({"Opening", SlideSeconds, slide(open)});
  controller->AddState({"Opened", 0.0f, hold(open)});
  controller->AddState({"Closing", SlideSeconds, slide(closed)});
  controller->AddTransition({"Closed", "Opening", {{"opened", true}}, {}});
  // Needs no exit time, so a slide can turn back midway; the transitions with 1.0f wait for the
  // slide's end.
  controller->AddTransition({"Opening", "Closing", {{"opened", false}}, {}});
  controller->AddTransition({"Opening", "Opened", {}, 1.0f});
  controller->AddTransition({"Opened", "Closing", {{"opened", false}}, {}});
  controller->AddTransition({"Closing", "Opening", {{"opened", true}}, {}});
  controller->AddTransition({"Closing", "Closed", {}, 1.0f});
  return controller;
}

}  // namespace Tabula::App
