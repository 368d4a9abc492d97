#pragma once

#include <map>
#include <span>

#include "platform/engine/system/color.h"
#include "src/board/core/brush_type.h"

namespace Tabula::Slate::Delivery {

// The board view's tools: which one is current, and each tool's colour and thickness step (an index
// into its thickness list), starting as the tool table says. Kept for the whole run, never stored.
// Only the tools that take a picked colour have one; the others paint the board's background.
class ToolState {
 public:
  ToolState();

  // Any value other than the three tools throws ArgumentOutOfRangeException named after the value.
  static std::span<const int> GetThicknessList(Core::BrushType brush);

  Core::BrushType CurrentTool() const { return currentTool; }
  void SetCurrentTool(Core::BrushType tool) { currentTool = tool; }

  bool HasColor(Core::BrushType tool) const { return currentColors.contains(tool); }
  // KeyNotFoundException for the eraser.
  Engine::Color ColorOf(Core::BrushType tool) const;
  void SetColor(Core::BrushType tool, Engine::Color color) { currentColors[tool] = color; }
  // What the tool paints on a board of this background: its colour, or the background itself.
  Engine::Color PaintOf(Core::BrushType tool, Engine::Color background) const;

  int StepOf(Core::BrushType tool) const { return currentThickness.at(tool); }
  // The thickness in pixels at the tool's step.
  int ThicknessOf(Core::BrushType tool) const { return GetThicknessList(tool)[static_cast<std::size_t>(StepOf(tool))]; }
  // The current tool's step one further, back to 0 after its last: 0, 1, 2, 0, ...
  void NextStroke();

 private:
  std::map<Core::BrushType, Engine::Color> currentColors;
  std::map<Core::BrushType, int> currentThickness;
  Core::BrushType currentTool = Core::BrushType::Pen;
};

}  // namespace Tabula::Slate::Delivery
