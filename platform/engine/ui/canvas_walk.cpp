/*
 * Walks a canvas's tree depth first, handing frame, group state and clip down from level to level,
 * and lists a scene's canvases in draw order for the draw list and the pointer's ray casts.
 */
#include "platform/engine/ui/canvas_walk.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

void Visit(const GameObject& object, const LayoutFrame& frame, const GroupState& group,
           const std::optional<Rect>& clipAbove, const std::function<void(const CanvasElement&)>& visit) {
  const std::optional<Rect> clip = RectMask2D::ClipUnder(clipAbove, object, frame);
  // The element only refers to values that live during this call, so a visitor must copy what it
  // keeps.
  visit(CanvasElement{object, frame, group, clip});
  for (const auto& child : object.children()) {
    if (!child->activeSelf() || child->GetComponent<Canvas>()) continue;
    auto rectTransform = child->GetComponent<RectTransform>();
    Visit(*child, rectTransform ? ChildFrame(frame, *rectTransform) : frame, group.Under(*child), clip, visit);
  }
}

}  // namespace

void WalkCanvas(const Canvas& canvas, const std::function<void(const CanvasElement&)>& visit) {
  const GameObject* root = canvas.gameObject();
  if (root == nullptr || !canvas.isActiveAndEnabled()) return;
  // Groups above a nested canvas still dim and block it, while masks above it do not cut it: the
  // clip starts empty.
  const GroupState group = root->parent() ? GroupState::Of(*root->parent()).Under(*root) : GroupState{}.Under(*root);
  Visit(*root, CanvasFrame(canvas), group, std::nullopt, visit);
}

std::vector<std::shared_ptr<Canvas>> CanvasesInDrawOrder(const Scene& scene) {
  auto canvases = scene.FindObjectsOfType<Canvas>();
  std::erase_if(canvases, [](const auto& canvas) { return !canvas->enabled(); });
  // Stable, so canvases of equal order keep the order in which the scene returned them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a->sortingOrder() < b->sortingOrder(); });
  return canvases;
}

}  // namespace Engine::UI
