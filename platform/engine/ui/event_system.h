#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/ui/object_ref.h"
#include "platform/engine/ui/pointer_event_data.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Graphic;

// Turns the primary pointer into pointer events for the user interface, once a frame in its
// Update. The scene holds one. It works touch-style: objects are under the pointer only while it
// is pressed.
//
// - Press: the objects under the pointer are entered, then the pointer down goes to the first
//   object, from the topmost hit graphic's object up through its parents, that has a down handler
//   (or, lacking one, a click handler). Every handler component on that object receives it. The
//   drag target is chosen at the same time (the first object up from the hit with a drag handler,
//   so a list's drag passes over the buttons on it) and is told so first.
// - Move while pressed: exit and enter follow the objects under the pointer; every object under it
//   receives the move. A drag starts once the pointer is DragThreshold pixels from where the press
//   began; when the drag goes to another object than the press, the press is cancelled with a
//   pointer up and can no longer click.
// - Release: the pointer up goes to the pressed object; a click follows when the release is over
//   that same object; a drag ends; then every object still under the pointer is exited.
//
// Events reach only components that are active and enabled at the moment of delivery, so an
// object hidden by its own handler receives nothing after that.
//
// The scene's event system reads the engine's Input. A layer that plays views of the platform
// drawn above the engine holds one of its own that serves those views: it reads NativeInput and
// reaches only the canvases under its own object.
class EventSystem : public Component {
 public:
  static constexpr float DragThreshold = 10.0f;

  void ServeNativeViews() { native_ = true; }

  // Every ray-cast target under the point across the canvases it reaches, topmost first: canvases
  // by sorting order (higher first, later in tree order first on ties), then as each canvas's ray
  // caster answers.
  std::vector<std::shared_ptr<Graphic>> RaycastAll(Vector2 screenPoint) const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  GameObject* TopmostHit(Vector2 screenPoint) const;
  void Hover(GameObject* hit);
  void Press(GameObject* hit);
  void Move(GameObject* hit);
  void Release(GameObject* hit);
  void LeaveAll();

  PointerEventData data_;
  // The objects under the pressed pointer, from the topmost hit up to its root.
  std::vector<ObjectRef> hovered_;
  ObjectRef pressed_;
  ObjectRef dragTarget_;
  bool tracking_ = false;
  bool native_ = false;
};

}  // namespace Engine::UI
