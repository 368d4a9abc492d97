#include "platform/engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/ui/grid_layout_group.h"
#include "platform/engine/ui/layout_frame.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

// How quickly the measured drag speed follows each frame's movement, per second: enough smoothing
// to ride over an uneven frame, little enough that a flick keeps its speed.
constexpr float VelocityResponse = 10.0f;

// The content moves in its parent's units.
LayoutFrame ParentFrameOf(const RectTransform& content) {
  const GameObject* parent = content.gameObject()->parent();
  return parent ? FrameOf(*parent) : ScreenFrame();
}

float ToUnits(float pixels, float pixelsPerUnit) { return pixelsPerUnit == 0.0f ? 0.0f : pixels / pixelsPerUnit; }

// How far the span low .. high must move to cover viewLow .. viewHigh; a span too short to cover it
// rests against one end of it.
float SpanOvershoot(float low, float high, float viewLow, float viewHigh, bool restHigh) {
  if (high - low <= viewHigh - viewLow) return restHigh ? viewHigh - high : viewLow - low;
  if (high < viewHigh) return viewHigh - high;
  if (low > viewLow) return viewLow - low;
  return 0.0f;
}

}  // namespace

void ScrollRect::SetContent(std::shared_ptr<RectTransform> content) {
  content_ = std::move(content);
  dragging_ = false;
  velocity_ = {};
}

RectTransform* ScrollRect::LiveContent() const {
  return content_ && !content_->destroyed() && content_->gameObject() ? content_.get() : nullptr;
}

float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* content = LiveContent();
  if (!content || !gameObject()) return 1.0f;
  const Rect view = FrameOf(*gameObject()).ScreenRect();
  const Rect shown = content->WorldRect();
  const float scrollable = shown.height - view.height;
  return scrollable <= 0.0f ? 1.0f : (view.y - shown.y) / scrollable;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  velocity_.y = 0.0f;
  RectTransform* content = LiveContent();
  if (!content || !gameObject()) return;
  const Rect view = FrameOf(*gameObject()).ScreenRect();
  const Rect shown = content->WorldRect();
  const float scrollable = shown.height - view.height;
  if (scrollable <= 0.0f) return;
  const float bottom = view.y - std::clamp(value, 0.0f, 1.0f) * scrollable;
  const Vector2 position = content->anchoredPosition();
  content->SetAnchoredPosition({position.x, position.y + ToUnits(bottom - shown.y, ParentFrameOf(*content).scale.y)});
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  const RectTransform* content = LiveContent();
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  // From where the press began, so that the distance the drag threshold swallowed still counts.
  lastPointer_ = eventData.pressPosition;
  lastContentPosition_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  RectTransform* content = LiveContent();
  if (!dragging_ || !content) return;
  const LayoutFrame frame = ParentFrameOf(*content);
  const auto from = frame.ToLocal(lastPointer_);
  const auto to = frame.ToLocal(eventData.position);
  lastPointer_ = eventData.position;
  if (from && to) Move(*content, *to - *from);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = LiveContent();
  if (!content) return;
  // The content's size must be this frame's before the bounds are checked against it.
  if (auto grid = content->gameObject()->GetComponent<GridLayoutGroup>(); grid && grid->isActiveAndEnabled())
    grid->Rebuild();
  Clamp(*content);
  const float deltaTime = Time::deltaTime();
  if (deltaTime <= 0.0f) return;
  if (dragging_)
    MeasureDragVelocity(*content, deltaTime);
  else
    Glide(*content, deltaTime);
}

void ScrollRect::MeasureDragVelocity(const RectTransform& content, float deltaTime) {
  const Vector2 position = content.anchoredPosition();
  const Vector2 frameVelocity = (position - lastContentPosition_) * (1.0f / deltaTime);
  velocity_ = velocity_ + (frameVelocity - velocity_) * (1.0f - std::exp(-VelocityResponse * deltaTime));
  lastContentPosition_ = position;
}

void ScrollRect::Glide(RectTransform& content, float deltaTime) {
  if (velocity_ == Vector2{}) return;
  // A fixed share of the speed is lost each second, however the second is cut into frames.
  velocity_ = velocity_ * std::pow(DecelerationRate, deltaTime);
  if (std::abs(velocity_.x) < StopSpeed) velocity_.x = 0.0f;
  if (std::abs(velocity_.y) < StopSpeed) velocity_.y = 0.0f;
  Move(content, velocity_ * deltaTime);
}

void ScrollRect::Move(RectTransform& content, Vector2 step) {
  Vector2 position = content.anchoredPosition();
  if (horizontal_) position.x += step.x;
  if (vertical_) position.y += step.y;
  content.SetAnchoredPosition(position);
  Clamp(content);
}

void ScrollRect::Clamp(RectTransform& content) {
  const Vector2 overshoot = Overshoot(content);
  if (overshoot == Vector2{}) return;
  content.SetAnchoredPosition(content.anchoredPosition() + overshoot);
  // Pushed back against the way it glides: it has met an end.
  if (overshoot.x * velocity_.x < 0.0f) velocity_.x = 0.0f;
  if (overshoot.y * velocity_.y < 0.0f) velocity_.y = 0.0f;
}

Vector2 ScrollRect::Overshoot(const RectTransform& content) const {
  if (!gameObject()) return {};
  const Rect view = FrameOf(*gameObject()).ScreenRect();
  const Rect shown = content.WorldRect();
  const Vector2 pixelsPerUnit = ParentFrameOf(content).scale;
  Vector2 overshoot;
  if (horizontal_)
    overshoot.x = ToUnits(
        SpanOvershoot(shown.x, shown.x + shown.width, view.x, view.x + view.width, false), pixelsPerUnit.x);
  if (vertical_)
    overshoot.y = ToUnits(
        SpanOvershoot(shown.y, shown.y + shown.height, view.y, view.y + view.height, true), pixelsPerUnit.y);
  return overshoot;
}

}  // namespace Engine::UI
