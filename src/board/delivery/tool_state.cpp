/*
 * Tracks the current tool, a thickness step per tool and a colour for the tools that pick one. The
 * constructor fills both maps from the tool table, and the later lookups rely on those entries
 * being there.
 */
#include "src/board/delivery/tool_state.h"

#include <string>

#include "platform/engine/system/exceptions.h"
#include "src/board/tools/tool_table.h"

namespace Tabula::Slate::Delivery {

using Core::BrushType;
using Tools::ColorRule;

namespace {

const Tools::ToolRow& RowOf(BrushType tool) {
  if (const Tools::ToolRow* row = Tools::FindTool(tool)) return *row;
  // A value outside the enumeration has no name but its number.
  throw Engine::ArgumentOutOfRangeException(std::to_string(static_cast<int>(tool)),
                                            "Specified argument was out of the range of valid values.");
}

}  // namespace

ToolState::ToolState() {
  for (const Tools::ToolRow& row : Tools::ToolTable()) {
    currentThickness[row.tool] = row.firstStep;
    if (row.colorRule == ColorRule::Picked) currentColors[row.tool] = row.firstColor;
  }
}

std::span<const int> ToolState::GetThicknessList(BrushType brush) { return RowOf(brush).thicknesses; }

Engine::Color ToolState::ColorOf(BrushType tool) const {
  const auto found = currentColors.find(tool);
  if (found == currentColors.end())
    throw Engine::KeyNotFoundException("The tool " + std::to_string(static_cast<int>(tool)) + " has no colour");
  return found->second;
}

Engine::Color ToolState::PaintOf(BrushType tool, Engine::Color background) const {
  // The rule is tested first, so a tool that paints the background never reaches ColorOf, which
  // throws when the tool has no entry.
  return RowOf(tool).colorRule == ColorRule::Background ? background : ColorOf(tool);
}

void ToolState::NextStroke() {
  int& step = currentThickness.at(currentTool);
  step += 1;
  // ThicknessOf indexes the list with this step unchecked, so it must stay below the size: with
  // three thicknesses, step 2 becomes 3 and wraps to 0.
  if (step >= static_cast<int>(GetThicknessList(currentTool).size())) step = 0;
}

}  // namespace Tabula::Slate::Delivery
