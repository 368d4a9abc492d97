#pragma once

#include <memory>

#include "platform/reactive/disposable.h"

namespace Engine::UI {
class Animator;
class RectTransform;
}  // namespace Engine::UI

namespace Tabula::Slate::Delivery {

// The tool panel's moving parts: the panel, which its animator slides open and shut; the selector,
// which slides under the current tool's button; and the colour and stroke buttons, which slide out of
// reach while they have nothing to act on. A part's new slide replaces the one it is in.
class PanelSlide {
 public:
  static constexpr float BrushButtonsTweenSeconds = 0.4f;
  static constexpr float SelectorTweenSeconds = 0.15f;
  // brushButtonsContent's local x with the colour and stroke buttons shown and hidden.
  static constexpr float BrushButtonsShownX = 0.0f;
  static constexpr float BrushButtonsHiddenX = 30.0f;

  // The animator has the bool parameter "opened". The parts may still be unset here: none is used
  // before a call that moves it.
  PanelSlide(std::shared_ptr<Engine::UI::Animator> panelAnimator,
             std::shared_ptr<Engine::UI::RectTransform> toolSelector,
             std::shared_ptr<Engine::UI::RectTransform> brushButtonsContent);

  bool Opened() const { return opened; }
  void Open();
  // Returns the panel's new state.
  bool Toggle();
  void MoveSelector(float finalX);
  void ShowBrushButtons();
  void HideBrushButtons();
  // Ends the slides under way where they are.
  void Stop();

 private:
  void SetOpened(bool value);
  void SlideBrushButtons(float finalX);

  std::shared_ptr<Engine::UI::Animator> panelAnimator;
  std::shared_ptr<Engine::UI::RectTransform> toolSelector;
  std::shared_ptr<Engine::UI::RectTransform> brushButtonsContent;
  bool opened = false;
  std::shared_ptr<Rx::IDisposable> brushTweenSubscription = Rx::Disposable::Empty();
  std::shared_ptr<Rx::IDisposable> selectorTweenSubscription = Rx::Disposable::Empty();
};

}  // namespace Tabula::Slate::Delivery
