#pragma once

#include <array>
#include <map>
#include <span>

#include "platform/engine/system/color.h"
#include "src/board/core/brush_type.h"

namespace Tabula::Slate::Delivery {

// The board view's tools: which one is current, and each tool's colour and thickness step (an index
// into its thickness list). Kept for the whole run, never stored. The eraser has no colour of its
// own: it always paints white.
class ToolState {
 public:
  // Pen disc radii, chalk half-widths and the one eraser half-width, in pixels.
  static constexpr std::array<int, 3> penThicknessList{2, 4, 6};
  static constexpr std::array<int, 3> chalkThicknessList{10, 25, 40};
  static constexpr std::array<int, 1> eraserThicknessList{30};
  static constexpr Engine::Color EraserColor{1.0f, 1.0f, 1.0f, 1.0f};

  // Any value other than the three tools throws ArgumentOutOfRangeException named after the value.
  static std::span<const int> GetThicknessList(Core::BrushType brush);

  Core::BrushType CurrentTool() const { return currentTool; }
  void SetCurrentTool(Core::BrushType tool) { currentTool = tool; }

  bool HasColor(Core::BrushType tool) const { return currentColors.contains(tool); }
  // KeyNotFoundException for the eraser.
  Engine::Color ColorOf(Core::BrushType tool) const;
  void SetColor(Core::BrushType tool, Engine::Color color) { currentColors[tool] = color; }

  int StepOf(Core::BrushType tool) const { return currentThickness.at(tool); }
  // The thickness in pixels at the tool's step.
  int ThicknessOf(Core::BrushType tool) const { return GetThicknessList(tool)[static_cast<std::size_t>(StepOf(tool))]; }
  // The current tool's step one further, back to 0 after its last: 0, 1, 2, 0, ...
  void NextStroke();

 private:
  std::map<Core::BrushType, Engine::Color> currentColors{{Core::BrushType::Pen, {0.0f, 0.0f, 0.0f, 1.0f}},
                                                         {Core::BrushType::Chalk, {1.0f, 0.0f, 0.0f, 1.0f}}};
  std::map<Core::BrushType, int> currentThickness{
      {Core::BrushType::Pen, 1}, {Core::BrushType::Chalk, 1}, {Core::BrushType::Eraser, 0}};
  Core::BrushType currentTool = Core::BrushType::Pen;
};

}  // namespace Tabula::Slate::Delivery
