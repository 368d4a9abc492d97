/*
 * Detects an object's end through a weakly held component.
 */
#include "platform/engine/ui/object_ref.h"

#include "platform/engine/core/game_object.h"

namespace Engine::UI {

ObjectRef::ObjectRef(GameObject* object) {
  if (object == nullptr || object->components().empty()) return;
  object_ = object;
  anchor_ = object->components().front();
}

// The stored pointer may outlive its object, so it is compared but not dereferenced.
GameObject* ObjectRef::get() const {
  auto anchor = anchor_.lock();
  return anchor && !anchor->destroyed() && anchor->gameObject() == object_ ? object_ : nullptr;
}

}  // namespace Engine::UI
