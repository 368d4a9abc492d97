#pragma once

#include <memory>

#include "platform/engine/core/component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// A reference to a game object that notices when the object is gone. Objects are owned by their
// parents and die at the end of a frame; this keeps a weak hold on the object's first component
// and answers nothing once that component has been torn down. An object without components cannot
// be held.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(GameObject* object);

  // The object, or nullptr once it has been destroyed.
  GameObject* get() const;

 private:
  GameObject* object_ = nullptr;
  std::weak_ptr<Component> anchor_;
};

}  // namespace Engine::UI
