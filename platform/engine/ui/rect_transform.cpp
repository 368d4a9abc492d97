/*
 * Stores a rectangle as anchors, pivot, anchored position and size delta, and derives offsets,
 * local position and screen placement from them on demand. Placement needs the parent's rectangle,
 * so those reads go through FrameOf, which calls back into SizeIn and PivotIn for each level.
 * Setters finish with Changed, which moves the version that layouts compare.
 */
#include "platform/engine/ui/rect_transform.h"

#include <cmath>

#include "platform/engine/core/game_object.h"

namespace Engine::UI {
namespace {

float NormalisedAngle(float degrees) {
  // fmod keeps the sign of its input: 450 gives 90, while -90 stays -90 and needs the full turn
  // added.
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

Vector3 NormalisedAngles(Vector3 degrees) {
  return {NormalisedAngle(degrees.x), NormalisedAngle(degrees.y), NormalisedAngle(degrees.z)};
}

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Times(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Times(sizeDelta_, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // The upper corner must be read before the fields change. With position 0, size 100 and pivot
  // 0.5 it is 50; setting the lower one to -150 gives size 200 and position -50, which leaves the
  // upper at 50.
  const Vector2 upper = offsetMax();
  sizeDelta_ = upper - value;
  anchoredPosition_ = value + Times(sizeDelta_, pivot_);
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 lower = offsetMin();
  sizeDelta_ = value - lower;
  anchoredPosition_ = lower + Times(sizeDelta_, pivot_);
  Changed();
}

// With anchors apart, the size delta is added to the stretched span: a parent 800 wide, anchors 0
// and 1 and a delta of -20 give 780.
Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
  return {parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vector2 RectTransform::PivotIn(const Rect& parentRect) const {
  // The point between the anchors that the pivot would take with no offsets, then the offset.
  const float anchorX = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  const float anchorY = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  // The parent's rectangle starts at minus its pivot share, so the result is measured from the
  // parent's pivot.
  return {parentRect.x + parentRect.width * anchorX + anchoredPosition_.x,
          parentRect.y + parentRect.height * anchorY + anchoredPosition_.y};
}

LayoutFrame RectTransform::ParentFrame() const {
  const GameObject* object = gameObject();
  // A rectangle without a parent is placed directly in the screen, one unit a pixel.
  return object && object->parent() ? FrameOf(*object->parent()) : ScreenFrame();
}

Vector3 RectTransform::localPosition() const {
  const Vector2 position = PivotIn(ParentFrame().rect);
  return {position.x, position.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 value) {
  const Vector3 current = localPosition();
  // Only the difference is added, since the local position also contains the anchors' share, which
  // stays as it is.
  anchoredPosition_ = anchoredPosition_ + Vector2{value.x - current.x, value.y - current.y};
  localZ_ = value.z;
  Changed();
}

Vector3 RectTransform::localEulerAngles() const { return NormalisedAngles(localEulerAngles_); }

float RectTransform::localRotation() const { return NormalisedAngle(localEulerAngles_.z); }

// Sums the stored angles without wrapping them; callers wrap the final result where they need to.
Vector3 RectTransform::ParentEulerAngles() const {
  Vector3 sum;
  const GameObject* object = gameObject();
  for (const GameObject* node = object ? object->parent() : nullptr; node != nullptr; node = node->parent())
    if (const auto* rectTransform = node->FindComponent<RectTransform>()) sum = sum + rectTransform->localEulerAngles_;
  return sum;
}

Vector3 RectTransform::eulerAngles() const { return NormalisedAngles(ParentEulerAngles() + localEulerAngles_); }

void RectTransform::SetEulerAngles(Vector3 value) {
  // May store a negative angle: 10 under a parent at 30 stores -20, which localEulerAngles reads
  // back as 340 and eulerAngles as 10.
  localEulerAngles_ = value - ParentEulerAngles();
  Changed();
}

LayoutFrame RectTransform::Frame() const {
  const GameObject* object = gameObject();
  // Without an object there is no parent chain to follow, so the fields are applied to the whole
  // screen.
  return object ? FrameOf(*object) : ChildFrame(ScreenFrame(), *this);
}

// Walks up the parents on every call, so keep the result when it is needed repeatedly.
Rect RectTransform::rect() const { return Frame().rect; }

Rect RectTransform::WorldRect() const { return Frame().ScreenRect(); }

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint) {
  return rect.Frame().ToLocal(screenPoint);
}

}  // namespace Engine::UI
