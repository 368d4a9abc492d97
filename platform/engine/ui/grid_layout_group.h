#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/vector.h"

namespace Engine::UI {

class RectTransform;

// Space kept free inside a rectangle's edges, in its own units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Lays the active children of its object out in a grid of fixed cells: a fixed number of columns,
// filled left to right and top to bottom in sibling order, starting at the top-left inside the
// padding, the columns as a group centred across the container's width. The container's height
// follows the rows (padding included) while its top edge stays where it is, so a container anchored
// to its parent's top grows downwards. Each child gets top-left anchors and pivot and the cell's
// size. Inactive children take no cell. Runs in LateUpdate, after the frame's changes; Rebuild does
// the same at once. The cells are set again only when something they follow changed (the grid's
// settings, the container's width, which children take a cell, or a cell's rectangle itself),
// so an idle list of a thousand cells costs a look at each, not a layout.
class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) { cellSize_ = size; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding) { padding_ = padding; }
  int columnCount() const { return columnCount_; }
  // Throws ArgumentOutOfRangeException below 1.
  void SetColumnCount(int count);

  // Does nothing on an object without a RectTransform.
  void Rebuild();

 protected:
  void LateUpdate() override { Rebuild(); }

 private:
  // What the cells were last set from.
  struct Placement {
    Vector2 cellSize;
    Vector2 pitch;
    float left = 0.0f;
    float top = 0.0f;
    int columns = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
  };
  // A cell as the last layout left it: compared, never followed, since it may be gone since.
  struct PlacedCell {
    const void* rect;
    std::uint64_t version;
  };

  bool Placed(const std::vector<RectTransform*>& cells, const Placement& placement) const;

  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_;
  RectOffset padding_;
  int columnCount_ = 1;
  Placement placement_;
  std::vector<PlacedCell> placed_;
  bool everPlaced_ = false;
};

}  // namespace Engine::UI
