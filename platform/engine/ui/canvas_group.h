#pragma once

#include "platform/engine/core/component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// What the enabled canvas groups above an element (and on it) allow: their alphas multiplied,
// and interaction and ray casting only if every one of them allows it.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // This state with the enabled groups on object folded in.
  GroupState Under(const GameObject& object) const;
  // The state of object: every group from its root down to it.
  static GroupState Of(const GameObject& object);
};

// Opacity and interaction for an object and everything under it.
class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // False makes every button underneath non-interactable.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // False lets the pointer pass through everything underneath.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace Engine::UI
