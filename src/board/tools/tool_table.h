#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/system/color.h"
#include "src/board/core/brush_type.h"

namespace Engine {
class Texture2D;
}  // namespace Engine

namespace Tabula::Slate::Delivery {
class IBrush;
}  // namespace Tabula::Slate::Delivery

namespace Tabula::Slate::Tools {

// Where a tool's paint comes from.
enum class ColorRule {
  // The colour the user picked for this tool.
  Picked,
  // The board's background colour, whatever was picked: the tool rubs out.
  Background,
};

using BrushFactory = std::unique_ptr<Delivery::IBrush> (*)(int thickness, Engine::Color color,
                                                          std::shared_ptr<Engine::Texture2D> texture);

// Everything the board, its panel and the analytics events know of one tool.
struct ToolRow {
  Core::BrushType tool;
  // The tool's name in analytics events.
  std::string_view name;
  // In pixels, one a step: pen disc radii, chalk half-widths.
  std::span<const int> thicknesses;
  // The step a run starts at.
  int firstStep;
  ColorRule colorRule;
  // The picked colour a run starts with; only for ColorRule::Picked.
  Engine::Color firstColor;
  // A fresh brush on the board texture, with no stroke begun.
  BrushFactory makeBrush;
};

// One row a tool, in BrushType order.
std::span<const ToolRow> ToolTable();
// The tool's row; nullptr for a value outside the enumeration.
const ToolRow* FindTool(Core::BrushType tool);
// How many thickness steps the stroke button may show: the longest list of a tool that takes a
// picked colour (the others hide the button).
std::size_t StrokeSteps();

}  // namespace Tabula::Slate::Tools
