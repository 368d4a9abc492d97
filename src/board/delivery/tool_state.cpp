#include "src/board/delivery/tool_state.h"

#include <string>

#include "platform/engine/system/exceptions.h"

namespace Tabula::Slate::Delivery {

using Core::BrushType;

std::span<const int> ToolState::GetThicknessList(BrushType brush) {
  switch (brush) {
    case BrushType::Pen:
      return penThicknessList;
    case BrushType::Chalk:
      return chalkThicknessList;
    case BrushType::Eraser:
      return eraserThicknessList;
  }
  // A value outside the enumeration has no name but its number.
  throw Engine::ArgumentOutOfRangeException(std::to_string(static_cast<int>(brush)),
                                            "Specified argument was out of the range of valid values.");
}

Engine::Color ToolState::ColorOf(BrushType tool) const {
  const auto found = currentColors.find(tool);
  if (found == currentColors.end())
    throw Engine::KeyNotFoundException("The tool " + std::to_string(static_cast<int>(tool)) + " has no colour");
  return found->second;
}

void ToolState::NextStroke() {
  int& step = currentThickness.at(currentTool);
  step += 1;
  if (step >= static_cast<int>(GetThicknessList(currentTool).size())) step = 0;
}

}  // namespace Tabula::Slate::Delivery
