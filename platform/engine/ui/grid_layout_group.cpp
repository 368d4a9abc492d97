/*
 * Lays out a container's active children in columns and fits the container's height to the rows.
 * Rebuild collects the cells, derives a placement from the settings and the container's width, and
 * writes the cells only if that placement or a cell's recorded version differs from the last
 * layout. The height is set on every run.
 */
#include "platform/engine/ui/grid_layout_group.h"

#include <memory>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

std::vector<RectTransform*> ActiveChildRects(const GameObject& container) {
  std::vector<RectTransform*> rects;
  for (const auto& child : container.children())
    if (child->activeSelf())
      if (auto* rect = child->FindComponent<RectTransform>()) rects.push_back(rect);
  return rects;
}

// Keeps the top edge: only the lower corner moves, whatever the anchors.
void SetHeightKeepingTop(RectTransform& rect, float height) {
  const float current = rect.rect().height;
  const Vector2 lower = rect.offsetMin();
  rect.SetOffsetMin({lower.x, lower.y + current - height});
}

}  // namespace

void GridLayoutGroup::SetColumnCount(int count) {
  if (count < 1)
    throw ArgumentOutOfRangeException("columnCount", "The column count must be at least 1, not " + ToText(count));
  columnCount_ = count;
}

// Recorded pointers are only compared; the version tells a new rectangle at a reused address from
// the old one.
bool GridLayoutGroup::Placed(const std::vector<RectTransform*>& cells, const Placement& placement) const {
  if (!everPlaced_ || !(placement == placement_) || cells.size() != placed_.size()) return false;
  for (std::size_t index = 0; index < cells.size(); ++index)
    if (cells[index] != placed_[index].rect || cells[index]->version() != placed_[index].version) return false;
  return true;
}

void GridLayoutGroup::Rebuild() {
  const GameObject* container = gameObject();
  auto* containerRect = container ? container->FindComponent<RectTransform>() : nullptr;
  if (!containerRect) return;

  const auto cells = ActiveChildRects(*container);
  const Vector2 pitch = cellSize_ + spacing_;
  const auto columns = static_cast<float>(columnCount_);
  const float groupWidth = columns * cellSize_.x + (columns - 1.0f) * spacing_.x;
  const float innerWidth = containerRect->rect().width - padding_.left - padding_.right;
  // Width 500, side paddings of 10 and a group 320 wide give 10 + (480 - 320) / 2 = 90. A group
  // wider than the inner width overhangs both sides equally.
  const float left = padding_.left + (innerWidth - groupWidth) / 2.0f;
  const Placement placement{cellSize_, pitch, left, padding_.top, columnCount_};

  const auto count = static_cast<int>(cells.size());
  if (!Placed(cells, placement)) {
    placed_.clear();
    for (int index = 0; index < count; ++index) {
      RectTransform& cell = *cells[static_cast<std::size_t>(index)];
      cell.SetAnchorMin({0.0f, 1.0f});
      cell.SetAnchorMax({0.0f, 1.0f});
      cell.SetPivot({0.0f, 1.0f});
      cell.SetSizeDelta(cellSize_);
      // With three columns, index 4 falls in column 1, row 1; y is negative because cells hang
      // from the top anchor.
      cell.SetAnchoredPosition({left + static_cast<float>(index % columnCount_) * pitch.x,
                                -(padding_.top + static_cast<float>(index / columnCount_) * pitch.y)});
      // Read after the setters, each of which moves the version; an earlier value would force a
      // new layout every time.
      placed_.push_back({&cell, cell.version()});
    }
    placement_ = placement;
    everPlaced_ = true;
  }

  // Rounds up: 7 cells in 3 columns make 3 rows, and no cells make none.
  const int rows = (count + columnCount_ - 1) / columnCount_;
  // Each pitch includes a gap, so the one after the last row is taken off.
  const float rowsHeight = rows == 0 ? 0.0f : static_cast<float>(rows) * pitch.y - spacing_.y;
  // Bottom padding is not part of the placement, so a change to it takes effect only here.
  SetHeightKeepingTop(*containerRect, padding_.top + rowsHeight + padding_.bottom);
}

}  // namespace Engine::UI
