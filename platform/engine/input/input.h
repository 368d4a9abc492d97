#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/system/vector.h"

namespace Engine {

enum class KeyCode { Escape };

struct Touch {
  int fingerId = 0;
  Vector2 position;
};

// What the backend saw of the devices at the start of a frame. Positions are screen pixels with
// the origin at the bottom left. A press and its release must reach two different frames: the
// per-frame transitions are derived from consecutive states.
struct InputState {
  bool pointerPresent = false;
  bool pointerPressed = false;
  Vector2 pointerPosition;
  // Fingers other than the primary pointer, for multi-touch screens.
  std::vector<Touch> otherTouches;
  bool backKeyDown = false;
};

// The devices as this frame sees them. The backend feeds it once a frame in the input phase;
// everything else only reads. Main thread only.
//
// Views that the platform draws above the engine (NativeViews) take the devices while one is
// shown, as native views do on a phone: the engine then sees the pointer lifted and still where it
// last saw it, and the back key up, and the views read the devices through NativeInput. A press
// that begins while one is shown stays theirs until it is released; one under way when a view
// appears ends for the engine as if the finger had lifted, and the views never see it begin.
class Input {
 public:
  static void BeginFrame(const InputState& state);
  // Back to no device, nothing pressed, no native view and touch support off, as at process start.
  static void Reset();

  static bool pointerPresent();
  // The primary pointer's position; (0, 0) while no pointer is present.
  static Vector2 mousePosition();
  // Button 0 is the primary press; any other button is never pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // The primary pointer counts as touch 0 while it is pressed.
  static std::size_t touchCount();
  static Touch GetTouch(std::size_t index);

  static bool GetKeyDown(KeyCode key);
};

// The devices as the native views see them: the primary pointer while it is theirs, and the back
// key while one is shown. Nothing is pressed or down otherwise.
class NativeInput {
 public:
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetKeyDown(KeyCode key);
};

// The register of views shown above the engine. A view opens when it appears and closes when it
// goes; what it takes from the engine follows from the next frame's input on.
class NativeViews {
 public:
  using Id = std::uint64_t;
  static Id Open();
  // Harmless for an id that is closed already or that a Reset forgot.
  static void Close(Id id);
  static bool anyShown();
};

// The switch that lets touch screens report fingers; the touch manager turns it on when it starts.
class EnhancedTouchSupport {
 public:
  static void Enable();
  static void Disable();
  static bool enabled();
};

}  // namespace Engine
