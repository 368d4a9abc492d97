/*
 * Walks a canvas's tree depth first, handing each visited object its frame, group state and clip,
 * and orders the scene's canvases for drawing. Frames, groups and clips are folded in on the way
 * down, so no object has to search its ancestors again. Canvases enter a per-scene list through
 * RememberCanvas, which CanvasesInDrawOrder prunes, filters and sorts.
 */
#include "platform/engine/ui/canvas_walk.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/grid_layout_group.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

Rect Grown(const Rect& rect, float byWidth, float byHeight) {
  return Rect{rect.x - byWidth, rect.y - byHeight, rect.width + 2.0f * byWidth, rect.height + 2.0f * byHeight};
}

bool CellOutside(const LayoutFrame& cell, const Rect& reach) {
  if (cell.rotation != 0.0f) return false;
  const Rect rect = cell.ScreenRect();
  // A cell 100 wide at x 0 is taken to cover -50 to 150, so a reach that begins at x 160 misses
  // it.
  return !HasArea(Intersection(Grown(rect, rect.width / 2.0f, rect.height / 2.0f), reach));
}

bool LaysOutCells(const GameObject& object) {
  const auto* grid = object.FindComponent<GridLayoutGroup>();
  return grid != nullptr && grid->enabled();
}

struct Walk {
  WalkReach reach;
  const std::function<void(const CanvasElement&)>& visit;

  void Visit(const GameObject& object, const LayoutFrame& frame, const GroupState& group,
             const std::optional<Rect>& clipAbove) const {
    const std::optional<Rect> clip = RectMask2D::ClipUnder(clipAbove, object, frame);
    visit(CanvasElement{object, frame, group, clip});
    std::optional<Rect> cellReach;
    // Stays empty without a mask or an enabled grid, and then no child is skipped for its
    // position.
    if (clip && LaysOutCells(object)) cellReach = reach == WalkReach::Near ? NearArea(clip) : *clip;
    for (const auto& child : object.children()) {
      if (!child->activeSelf()) continue;
      const auto* rectTransform = child->FindComponent<RectTransform>();
      if (rectTransform == nullptr) {
        // A child without a rectangle passes its parent's frame on unchanged and is not tested as
        // a cell.
        if (!child->FindComponent<Canvas>()) Visit(*child, frame, group.Under(*child), clip);
        continue;
      }
      // The cheap test first: most cells of a long list are far away.
      const LayoutFrame childFrame = ChildFrame(frame, *rectTransform);
      if ((cellReach && CellOutside(childFrame, *cellReach)) || child->FindComponent<Canvas>()) continue;
      Visit(*child, childFrame, group.Under(*child), clip);
    }
  }
};

struct SceneCanvases {
  std::vector<std::weak_ptr<Component>> awoken;
};

// Sibling indices from the root down, the root's among the scene's roots.
std::vector<std::size_t> TreePath(const GameObject& object) {
  std::vector<std::size_t> path;
  // The third child of the scene's second root gets {1, 2} once reversed.
  for (const GameObject* node = &object; node != nullptr; node = node->parent()) path.push_back(node->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

std::size_t ComponentIndex(const Component& component) {
  const auto& components = component.gameObject()->components();
  // Compares addresses, so two components of the same type on one object are told apart.
  const auto found = std::find_if(components.begin(), components.end(),
                                  [&](const auto& candidate) { return candidate.get() == &component; });
  return static_cast<std::size_t>(found - components.begin());
}

}  // namespace

Rect ShownArea(const std::optional<Rect>& clip) {
  return clip ? *clip : Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect NearArea(const std::optional<Rect>& clip) {
  const Rect area = ShownArea(clip);
  // A clip at (0, 0) of 100 by 200 becomes one at (-100, -200) of 300 by 600.
  return Grown(area, area.width, area.height);
}

void WalkCanvas(const Canvas& canvas, const std::function<void(const CanvasElement&)>& visit, WalkReach reach) {
  const GameObject* root = canvas.gameObject();
  if (root == nullptr || !canvas.isActiveAndEnabled()) return;
  // Groups above the canvas object still count for a nested canvas, while masks above it do not:
  // the clip starts empty.
  const GroupState group = root->parent() ? GroupState::Of(*root->parent()).Under(*root) : GroupState{}.Under(*root);
  Walk{reach, visit}.Visit(*root, CanvasFrame(canvas), group, std::nullopt);
}

void RememberCanvas(Canvas& canvas) {
  // Held weakly, so the list does not keep a canvas alive.
  canvas.gameObject()->scene().Extension<SceneCanvases>().awoken.push_back(canvas.weak_from_this());
}

std::vector<std::shared_ptr<Canvas>> CanvasesInDrawOrder(const Scene& scene) {
  auto& awoken = scene.Extension<SceneCanvases>().awoken;
  // Must run before the loop below, which dereferences each locked entry without a check.
  std::erase_if(awoken, [](const auto& canvas) {
    auto held = canvas.lock();
    return !held || held->destroyed();
  });
  std::vector<std::shared_ptr<Canvas>> canvases;
  for (const auto& entry : awoken)
    if (auto canvas = std::static_pointer_cast<Canvas>(entry.lock());
        canvas->enabled() && canvas->gameObject()->activeInHierarchy())
      canvases.push_back(std::move(canvas));
  // Tree order first, then a stable sort by sorting order, which keeps tree order among equals:
  // canvases A, B, C with orders 1, 0, 1 come out as B, A, C.
  std::sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return InTreeOrder(*a, *b); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a->sortingOrder() < b->sortingOrder(); });
  return canvases;
}

bool InTreeOrder(const Component& a, const Component& b) {
  // Components of one object share a tree path, so their place on the object decides.
  if (a.gameObject() == b.gameObject()) return ComponentIndex(a) < ComponentIndex(b);
  // A node's path is a prefix of its descendants' and so comes first.
  return TreePath(*a.gameObject()) < TreePath(*b.gameObject());
}

}  // namespace Engine::UI
