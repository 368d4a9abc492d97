/*
 * Moves the tool panel through an animator flag, and the selector and brush buttons by tweening
 * their local x. Each tweened part has its own subscription, disposed before a new slide starts,
 * so that two tweens never fight over one part.
 */
#include "src/board/delivery/panel_slide.h"

#include <utility>

#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/rx/tween/rx_tween.h"

namespace Tabula::Slate::Delivery {
namespace {

using Engine::UI::RectTransform;

// Must match the name of the animator's parameter.
constexpr const char* OpenedParameter = "opened";

std::shared_ptr<Rx::IDisposable> TweenLocalX(const std::shared_ptr<RectTransform>& target, float finalX, float seconds,
                                             bool keepZ) {
  using Orvane::Utils::easings::Easings;
  // The start is the part's present x, so a slide that replaces another continues from where that
  // one stopped.
  return Orvane::Utils::RxTweener::RxTween::Make(target->localPosition().x, finalX, seconds, Easings::SineInOut)
      .Subscribe([target, keepZ](float x) {
        // Read again at each step, so that a y changed elsewhere during the slide is kept.
        const Engine::Vector3 position = target->localPosition();
        target->SetLocalPosition({x, position.y, keepZ ? position.z : 0.0f});
      });
}

}  // namespace

PanelSlide::PanelSlide(std::shared_ptr<Engine::UI::Animator> panelAnimator, std::shared_ptr<RectTransform> toolSelector,
                       std::shared_ptr<RectTransform> brushButtonsContent)
    : panelAnimator(std::move(panelAnimator)),
      toolSelector(std::move(toolSelector)),
      brushButtonsContent(std::move(brushButtonsContent)) {}

void PanelSlide::Open() { SetOpened(true); }

bool PanelSlide::Toggle() {
  SetOpened(!opened);
  return opened;
}

void PanelSlide::SetOpened(bool value) {
  // Changes at once, so Opened tells the state asked for even while the animation still runs.
  opened = value;
  panelAnimator->SetBool(OpenedParameter, opened);
}

void PanelSlide::MoveSelector(float finalX) {
  // The subscription starts as an empty disposable, so the first slide needs no null check.
  selectorTweenSubscription->Dispose();
  selectorTweenSubscription = TweenLocalX(toolSelector, finalX, SelectorTweenSeconds, true);
}

void PanelSlide::ShowBrushButtons() { SlideBrushButtons(BrushButtonsShownX); }

void PanelSlide::HideBrushButtons() { SlideBrushButtons(BrushButtonsHiddenX); }

void PanelSlide::SlideBrushButtons(float finalX) {
  brushTweenSubscription->Dispose();
  brushTweenSubscription = TweenLocalX(brushButtonsContent, finalX, BrushButtonsTweenSeconds, false);
}

void PanelSlide::Stop() {
  brushTweenSubscription->Dispose();
  selectorTweenSubscription->Dispose();
}

}  // namespace Tabula::Slate::Delivery
