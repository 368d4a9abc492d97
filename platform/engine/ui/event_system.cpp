/*
 * Polls the primary pointer in Update and turns its state into handler calls. A press runs Hover
 * and then Press, a changed position while held runs Move, and the first frame without the button
 * runs Release, which ends by exiting whatever is still hovered. Each step starts from TopmostHit
 * and climbs the parents to find who takes an event. Between frames tracking_ says whether a press
 * is under way, data_ is the event record passed to the handlers, and the ObjectRef members
 * remember the hovered, pressed and dragged objects.
 */
#include "platform/engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/input/input.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_walk.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/graphic_raycaster.h"

namespace Engine::UI {
namespace {

template <typename Handler>
bool HasHandler(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& component) {
    return component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr;
  });
}

// The first object, from `from` up through its parents, that takes the event.
template <typename Handler>
GameObject* HandlerObject(GameObject* from) {
  for (GameObject* node = from; node != nullptr; node = node->parent())
    if (HasHandler<Handler>(*node)) return node;
  return nullptr;
}

// Every handler component of the object, each checked again just before its call, since an
// earlier handler may have hidden the object.
template <typename Handler>
void Deliver(GameObject* object, const PointerEventData& data, void (Handler::*event)(const PointerEventData&)) {
  if (object == nullptr) return;
  // A copy, so a handler that adds or removes components does not disturb the loop.
  const auto components = object->components();
  for (const auto& component : components) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component.get())) (handler->*event)(data);
  }
}

// Objects without components are skipped, as they could receive nothing; a null hit gives an empty
// chain.
std::vector<ObjectRef> ChainFrom(GameObject* hit) {
  std::vector<ObjectRef> chain;
  for (GameObject* node = hit; node != nullptr; node = node->parent())
    if (!node->components().empty()) chain.emplace_back(node);
  return chain;
}

bool Holds(const std::vector<ObjectRef>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(), [object](const ObjectRef& entry) { return entry.get() == object; });
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool IsUnder(const GameObject* object, const GameObject* root) {
  for (; object != nullptr; object = object->parent())
    if (object == root) return true;
  return false;
}

struct PointerNow {
  Vector2 position;
  bool down;
  bool held;
};

PointerNow ReadPointer(bool native) {
  if (native) return {NativeInput::mousePosition(), NativeInput::GetMouseButtonDown(0), NativeInput::GetMouseButton(0)};
  return {Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0)};
}

}  // namespace

std::vector<std::shared_ptr<Graphic>> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<std::shared_ptr<Graphic>> hits;
  if (gameObject() == nullptr) return hits;
  auto canvases = CanvasesInDrawOrder(gameObject()->scene());
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    // A system serving native views ignores canvases outside its own object's subtree; the object
    // itself counts as inside.
    if (native_ && !IsUnder((*canvas)->gameObject(), gameObject())) continue;
    for (const auto& raycaster : (*canvas)->gameObject()->GetComponents<GraphicRaycaster>()) {
      auto found = raycaster->Raycast(screenPoint);
      hits.insert(hits.end(), found.begin(), found.end());
    }
  }
  return hits;
}

GameObject* EventSystem::TopmostHit(Vector2 screenPoint) const {
  auto hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

void EventSystem::Update() {
  const PointerNow pointer = ReadPointer(native_);
  const Vector2 position = pointer.position;
  // Zero while no press is under way, so a finger landing at (300, 400) after lifting at (10, 10)
  // does not report a jump of (290, 390).
  data_.delta = tracking_ ? position - data_.position : Vector2{};
  data_.position = position;
  // If the button is already up again in this frame, tracking_ stays set and the release is
  // handled in the next one.
  if (pointer.down) {
    tracking_ = true;
    GameObject* hit = TopmostHit(position);
    Hover(hit);
    Press(hit);
  } else if (tracking_ && pointer.held) {
    // A still pointer sends nothing, so an object that slides under it is not entered until the
    // pointer moves.
    if (data_.delta != Vector2{}) Move(TopmostHit(position));
  } else if (tracking_) {
    tracking_ = false;
    Release(TopmostHit(position));
  }
}

void EventSystem::OnDisable() {
  // Forgets the press without telling anyone: during teardown the handlers may be half gone.
  data_ = PointerEventData{};
  hovered_.clear();
  pressed_ = ObjectRef{};
  dragTarget_ = ObjectRef{};
  tracking_ = false;
}

// Exits go out before enters, and objects in both the old and the new chain get neither. hovered_
// is replaced only at the end, since the second loop still compares against the old chain.
void EventSystem::Hover(GameObject* hit) {
  auto chain = ChainFrom(hit);
  for (const auto& entry : hovered_)
    if (GameObject* object = entry.get(); object && !Holds(chain, object))
      Deliver(object, data_, &IPointerExitHandler::OnPointerExit);
  for (const auto& entry : chain)
    if (GameObject* object = entry.get(); object && !Holds(hovered_, object))
      Deliver(object, data_, &IPointerEnterHandler::OnPointerEnter);
  hovered_ = std::move(chain);
}

void EventSystem::Press(GameObject* hit) {
  GameObject* target = HandlerObject<IPointerDownHandler>(hit);
  if (target == nullptr) target = HandlerObject<IPointerClickHandler>(hit);
  GameObject* drag = HandlerObject<IDragHandler>(hit);
  data_.pressPosition = data_.position;
  data_.pointerPress = target;
  data_.pointerDrag = drag;
  data_.dragging = false;
  pressed_ = ObjectRef(target);
  dragTarget_ = ObjectRef(drag);
  Deliver(drag, data_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  Deliver(target, data_, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(GameObject* hit) {
  Hover(hit);
  // A copy, because OnDisable clears hovered_ and a handler could bring that about.
  const auto hovered = hovered_;
  for (const auto& entry : hovered) Deliver(entry.get(), data_, &IPointerMoveHandler::OnPointerMove);

  GameObject* drag = dragTarget_.get();
  data_.pointerDrag = drag;
  if (drag == nullptr) return;
  // Measured from where the press began, not per frame: five moves of 2 pixels in one direction
  // reach the threshold of 10. Once set, dragging stays on even if the pointer comes back.
  if (!data_.dragging && Distance(data_.position, data_.pressPosition) >= DragThreshold) {
    data_.dragging = true;
    Deliver(drag, data_, &IBeginDragHandler::OnBeginDrag);
    // A drag that another object takes ends the press there: the pressed object sees it let go
    // and cannot click.
    if (GameObject* press = pressed_.get(); press && press != drag) {
      Deliver(press, data_, &IPointerUpHandler::OnPointerUp);
      pressed_ = ObjectRef{};
      data_.pointerPress = nullptr;
    }
  }
  // The frame that starts the drag also delivers the first OnDrag, carrying only that frame's
  // delta.
  if (data_.dragging) Deliver(drag, data_, &IDragHandler::OnDrag);
}

void EventSystem::Release(GameObject* hit) {
  GameObject* press = pressed_.get();
  data_.pointerPress = press;
  Deliver(press, data_, &IPointerUpHandler::OnPointerUp);
  // Press and release may hit different graphics of one button, as both resolve upwards to the
  // same object. A press lost to a drag has left pressed_ empty, so no click follows.
  if (press != nullptr && HandlerObject<IPointerClickHandler>(hit) == press)
    Deliver(press, data_, &IPointerClickHandler::OnPointerClick);
  if (GameObject* drag = dragTarget_.get(); drag && data_.dragging) Deliver(drag, data_, &IEndDragHandler::OnEndDrag);
  pressed_ = ObjectRef{};
  dragTarget_ = ObjectRef{};
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  LeaveAll();
}

void EventSystem::LeaveAll() {
  // Emptied before the calls, so the loop runs over a list that no handler can change.
  const auto hovered = std::exchange(hovered_, {});
  for (const auto& entry : hovered) Deliver(entry.get(), data_, &IPointerExitHandler::OnPointerExit);
}

}  // namespace Engine::UI
