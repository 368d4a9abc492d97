/*
 * Splits one device state per frame into two readings, one for the engine and one for native
 * views. BeginFrame decides who owns the current press, then advances both readings, and the query
 * methods derive their answers from them. The open view ids, the owner and both readings share one
 * static, so BeginFrame must run once per frame for the down and up transitions to last exactly
 * one frame.
 */
#include "platform/engine/input/input.h"

#include <set>

#include "platform/engine/system/exceptions.h"

namespace Engine {
namespace {

// One reader's view of the primary pointer and the back key.
struct Reading {
  InputState current;
  bool pressedBefore = false;

  bool Pressed() const { return current.pointerPresent && current.pointerPressed; }
  void Next(InputState state) {
    // The old press has to be saved before current is overwritten, or no transition would ever
    // show.
    pressedBefore = Pressed();
    current = std::move(state);
  }
};

// Who the press under way belongs to: the one under whom it began. A press that a native view
// appears over belongs to nobody from then on: the engine sees it lift, the view never sees it begin.
enum class PressOwner { Engine, Native, Nobody };

struct Devices {
  Reading engine;
  Reading native;
  // The device's own press in the previous frame, whoever owned it. The readings cannot supply
  // this, since a press that belongs to Nobody shows as lifted in both.
  bool pressedBefore = false;
  PressOwner owner = PressOwner::Engine;
  std::set<NativeViews::Id> nativeViews;
  bool touchSupport = false;
};

Devices& State() {
  static Devices devices;
  return devices;
}

const InputState& Seen() { return State().engine.current; }

}  // namespace

void Input::BeginFrame(const InputState& state) {
  auto& devices = State();
  const bool shown = NativeViews::anyShown();
  const bool pressed = state.pointerPresent && state.pointerPressed;
  // Ownership is chosen anew while nothing is pressed and on the frame a press begins; otherwise
  // it carries over. Example: a press begins with no view and is Engine's, a view opens and it
  // turns to Nobody, the view closes and it stays Nobody until the finger lifts.
  if (!pressed || !devices.pressedBefore)
    devices.owner = shown ? PressOwner::Native : PressOwner::Engine;
  else if (shown && devices.owner == PressOwner::Engine)
    devices.owner = PressOwner::Nobody;
  devices.pressedBefore = pressed;

  InputState native = state;
  native.pointerPressed = pressed && devices.owner == PressOwner::Native;
  native.backKeyDown = shown && state.backKeyDown;
  native.otherTouches.clear();
  devices.native.Next(std::move(native));

  // Checking the owner as well as shown keeps the engine from picking up a held press when the
  // last view closes in the middle of it.
  if (!shown && devices.owner == PressOwner::Engine) {
    devices.engine.Next(state);
    return;
  }
  // Starting from the engine's previous state freezes the pointer position. Clearing the press
  // makes GetMouseButtonUp true for one frame if the engine had it pressed.
  InputState engine = devices.engine.current;
  engine.pointerPressed = false;
  engine.otherTouches.clear();
  engine.backKeyDown = false;
  devices.engine.Next(std::move(engine));
}

void Input::Reset() { State() = Devices{}; }

bool Input::pointerPresent() { return Seen().pointerPresent; }

Vector2 Input::mousePosition() { return pointerPresent() ? Seen().pointerPosition : Vector2{}; }

bool Input::GetMouseButton(int button) { return button == 0 && State().engine.Pressed(); }

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && State().engine.Pressed() && !State().engine.pressedBefore;
}

bool Input::GetMouseButtonUp(int button) {
  return button == 0 && !State().engine.Pressed() && State().engine.pressedBefore;
}

std::size_t Input::touchCount() { return (State().engine.Pressed() ? 1 : 0) + Seen().otherTouches.size(); }

Touch Input::GetTouch(std::size_t index) {
  if (index >= touchCount())
    throw ArgumentOutOfRangeException(
        "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
  // With the primary pressed and two other fingers, touchCount is 3 and index 2 reads
  // otherTouches[1]. With the primary up, indices map straight onto otherTouches.
  if (State().engine.Pressed()) {
    if (index == 0) return Touch{0, Seen().pointerPosition};
    --index;
  }
  return Seen().otherTouches[index];
}

bool Input::GetKeyDown(KeyCode key) { return key == KeyCode::Escape && Seen().backKeyDown; }

Vector2 NativeInput::mousePosition() {
  const auto& native = State().native.current;
  return native.pointerPresent ? native.pointerPosition : Vector2{};
}

bool NativeInput::GetMouseButton(int button) { return button == 0 && State().native.Pressed(); }

bool NativeInput::GetMouseButtonDown(int button) {
  return button == 0 && State().native.Pressed() && !State().native.pressedBefore;
}

bool NativeInput::GetKeyDown(KeyCode key) { return key == KeyCode::Escape && State().native.current.backKeyDown; }

NativeViews::Id NativeViews::Open() {
  // Never reset, so that an id from before a Reset cannot close a newer view.
  static Id next = 0;
  // Ids start at 1, so 0 never names an open view.
  const Id id = ++next;
  State().nativeViews.insert(id);
  return id;
}

void NativeViews::Close(Id id) { State().nativeViews.erase(id); }

bool NativeViews::anyShown() { return !State().nativeViews.empty(); }

void EnhancedTouchSupport::Enable() { State().touchSupport = true; }
void EnhancedTouchSupport::Disable() { State().touchSupport = false; }
bool EnhancedTouchSupport::enabled() { return State().touchSupport; }

}  // namespace Engine
