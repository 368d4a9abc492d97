#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/ui/event_handlers.h"

namespace Engine::UI {

class RectTransform;

// A scroll view, on its viewport object. The content (a rectangle under the viewport, usually its
// child) follows the pointer's drags along the enabled axes, then glides on at the release speed,
// slowing down, until it stops or meets an end; a new press stops it. The content is always kept
// covering the viewport where it can: its top never below the viewport's top and its bottom never
// above the viewport's bottom (likewise left and right); content shorter than the viewport sits at
// its top (and at its left). Changes in the content's size are caught in LateUpdate, where a grid
// on the content is laid out first.
//
// The viewport needs a ray-cast target graphic of its own (a transparent Image does) so that drags
// on empty space reach it, and usually a RectMask2D so that the content shows only inside it.
// Buttons on the content still click on a tap; a press that becomes a drag scrolls instead.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  // The share of its speed the content keeps after a second of gliding.
  static constexpr float DecelerationRate = 0.135f;
  // Below this speed, in the content's units a second, gliding stops.
  static constexpr float StopSpeed = 1.0f;

  std::shared_ptr<RectTransform> content() const { return content_; }
  void SetContent(std::shared_ptr<RectTransform> content);
  bool vertical() const { return vertical_; }
  void SetVertical(bool vertical) { vertical_ = vertical; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }

  // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's bottom;
  // 1 when the content is no taller than the viewport. Setting it (clamped to 0 .. 1) stops gliding.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);

  // The content's speed, in its parent's units a second.
  Vector2 velocity() const { return velocity_; }

  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // The content while it is still in the scene.
  RectTransform* LiveContent() const;
  // Moves the content along the enabled axes, then back inside the bounds.
  void Move(RectTransform& content, Vector2 step);
  // Brings the content back inside the bounds; a glide that meets an end stops along that axis.
  void Clamp(RectTransform& content);
  // What the content must move, in its parent's units, to be inside the bounds.
  Vector2 Overshoot(const RectTransform& content) const;
  void MeasureDragVelocity(const RectTransform& content, float deltaTime);
  void Glide(RectTransform& content, float deltaTime);

  std::shared_ptr<RectTransform> content_;
  bool vertical_ = true;
  bool horizontal_ = false;
  bool dragging_ = false;
  // The pointer where the last drag step left it, in screen pixels.
  Vector2 lastPointer_;
  // The content's position at the end of the previous frame of the drag.
  Vector2 lastContentPosition_;
  Vector2 velocity_;
};

}  // namespace Engine::UI
