#include "platform/engine/input/input.h"

#include "platform/engine/system/exceptions.h"

namespace Engine {
namespace {

struct Devices {
  InputState current;
  bool pressedBefore = false;
  bool touchSupport = false;
};

Devices& State() {
  static Devices devices;
  return devices;
}

bool Pressed() { return State().current.pointerPresent && State().current.pointerPressed; }

}  // namespace

void Input::BeginFrame(const InputState& state) {
  auto& devices = State();
  devices.pressedBefore = Pressed();
  devices.current = state;
}

void Input::Reset() { State() = Devices{}; }

bool Input::pointerPresent() { return State().current.pointerPresent; }

Vector2 Input::mousePosition() { return pointerPresent() ? State().current.pointerPosition : Vector2{}; }

bool Input::GetMouseButton(int button) { return button == 0 && Pressed(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && Pressed() && !State().pressedBefore; }

bool Input::GetMouseButtonUp(int button) { return button == 0 && !Pressed() && State().pressedBefore; }

std::size_t Input::touchCount() { return (Pressed() ? 1 : 0) + State().current.otherTouches.size(); }

Touch Input::GetTouch(std::size_t index) {
  if (index >= touchCount())
    throw ArgumentOutOfRangeException(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  if (Pressed()) {
    if (index == 0) return Touch{0, State().current.pointerPosition};
    --index;
  }
  return State().current.otherTouches[index];
}

bool Input::GetKeyDown(KeyCode key) { return key == KeyCode::Escape && State().current.backKeyDown; }

void EnhancedTouchSupport::Enable() { State().touchSupport = true; }
void EnhancedTouchSupport::Disable() { State().touchSupport = false; }
bool EnhancedTouchSupport::enabled() { return State().touchSupport; }

}  // namespace Engine
