/*
 * Keeps the drawing tools in one constant table and answers lookups and the stroke step count from
 * it. Each row points at an instance of one factory template, so callers get a brush without
 * naming its class.
 */
#include "src/board/tools/tool_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "src/board/brushes/chalk_brush.h"
#include "src/board/brushes/pen_brush.h"

namespace Tabula::Slate::Tools {
namespace {

using Core::BrushType;

template <typename Brush>
std::unique_ptr<Delivery::IBrush> Make(int thickness, Engine::Color color, std::shared_ptr<Engine::Texture2D> texture) {
  return std::make_unique<Brush>(thickness, color, std::move(texture));
}

// The rows hold spans into these arrays, which must therefore outlive them. firstStep is an index
// here: 1 gives a pen of 4 and a chalk of 25.
constexpr std::array penThicknesses{2, 4, 6};
constexpr std::array chalkThicknesses{10, 25, 40};
constexpr std::array eraserThicknesses{30};

// The eraser is a chalk in the board's background colour.
constexpr std::array<ToolRow, 3> rows{{
    {BrushType::Pen, "Pen", penThicknesses, 1, ColorRule::Picked, {0.0f, 0.0f, 0.0f, 1.0f},
     &Make<Delivery::PenBrush>},
    {BrushType::Chalk, "Chalk", chalkThicknesses, 1, ColorRule::Picked, {1.0f, 0.0f, 0.0f, 1.0f},
     &Make<Delivery::ChalkBrush>},
    {BrushType::Eraser, "Eraser", eraserThicknesses, 0, ColorRule::Background, {}, &Make<Delivery::ChalkBrush>},
}};

}  // namespace

std::span<const ToolRow> ToolTable() { return rows; }

// Pen and chalk have three steps each and the eraser is not counted, which gives 3.
std::size_t StrokeSteps() {
  std::size_t steps = 0;
  for (const ToolRow& row : rows)
    if (row.colorRule == ColorRule::Picked) steps = std::max(steps, row.thicknesses.size());
  return steps;
}

const ToolRow* FindTool(BrushType tool) {
  // The enumerator's value is the row index, so a new tool needs its row at the matching place.
  const auto index = static_cast<std::size_t>(tool);
  return index < rows.size() ? &rows[index] : nullptr;
}

}  // namespace Tabula::Slate::Tools
