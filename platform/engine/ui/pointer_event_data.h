#pragma once

#include "platform/engine/system/vector.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// The pointer as an event handler sees it. Positions are screen pixels, origin at the bottom left.
// The object pointers are valid for the duration of the call.
struct PointerEventData {
  Vector2 position;
  // Where the current press began.
  Vector2 pressPosition;
  // Movement since the previous frame.
  Vector2 delta;
  // The object that received the pointer down of the current press, if any.
  GameObject* pointerPress = nullptr;
  // The object that receives the drag of the current press, if any.
  GameObject* pointerDrag = nullptr;
  bool dragging = false;
};

}  // namespace Engine::UI
