/*
 * Folds canvas groups into one state, from the root down to an object.
 */
#include "platform/engine/ui/canvas_group.h"

#include "platform/engine/core/game_object.h"

namespace Engine::UI {

GroupState GroupState::Under(const GameObject& object) const {
  GroupState state = *this;
  object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
    // A disabled group counts as absent. Two enabled groups of alpha 0.5 give 0.25.
    if (!group.enabled()) return;
    state.alpha *= group.alpha();
    state.interactable = state.interactable && group.interactable();
    state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts();
  });
  return state;
}

GroupState GroupState::Of(const GameObject& object) {
  // The recursion ends at a root, which starts from the defaults.
  const GroupState above = object.parent() ? Of(*object.parent()) : GroupState{};
  return above.Under(object);
}

}  // namespace Engine::UI
