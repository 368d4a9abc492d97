/*
 * Checks the tools' state without any screen: the current tool, and each tool's thickness step and
 * colour. Steps and colours are kept per tool, so changing one tool must leave the others alone.
 */
#include "src/board/delivery/tool_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/system/exceptions.h"

namespace Tabula::Slate::Delivery {
namespace {

using Core::BrushType;
using ::testing::ElementsAre;

// Leaves the tool current. Each thickness is read after its press, so the starting one is not in
// the list.
std::vector<int> Cycle(ToolState& tools, BrushType tool, int presses) {
  tools.SetCurrentTool(tool);
  std::vector<int> thicknesses;
  for (int press = 0; press < presses; ++press) {
    tools.NextStroke();
    thicknesses.push_back(tools.ThicknessOf(tool));
  }
  return thicknesses;
}

TEST(ToolStateTest, EachToolCyclesItsOwnThicknessesFromTheMiddleStep) {
  ToolState tools;
  EXPECT_EQ(tools.CurrentTool(), BrushType::Pen);
  EXPECT_EQ(tools.ThicknessOf(BrushType::Pen), 4);
  EXPECT_EQ(tools.ThicknessOf(BrushType::Chalk), 25);
  EXPECT_EQ(tools.ThicknessOf(BrushType::Eraser), 30);
  // From step 1 (4) the pen goes to 6, wraps to 2, then 4 and 6 again, ending at step 2. The
  // eraser gives 30 at each press.
  EXPECT_THAT(Cycle(tools, BrushType::Pen, 4), ElementsAre(6, 2, 4, 6));
  EXPECT_THAT(Cycle(tools, BrushType::Chalk, 3), ElementsAre(40, 10, 25));
  EXPECT_THAT(Cycle(tools, BrushType::Eraser, 2), ElementsAre(30, 30));
  EXPECT_EQ(tools.StepOf(BrushType::Pen), 2) << "untouched by the other tools";
}

TEST(ToolStateTest, OnlyThePenAndTheChalkHaveColours) {
  ToolState tools;
  EXPECT_EQ(tools.ColorOf(BrushType::Pen), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(tools.ColorOf(BrushType::Chalk), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  tools.SetColor(BrushType::Chalk, {0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(tools.ColorOf(BrushType::Pen), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(tools.HasColor(BrushType::Eraser));
  // Asking for the eraser's colour throws instead of giving a default, so callers need HasColor
  // first.
  EXPECT_THROW(tools.ColorOf(BrushType::Eraser), Engine::KeyNotFoundException);
}

TEST(ToolStateTest, AThicknessListForNoToolNamesTheValue) {
  try {
    ToolState::GetThicknessList(static_cast<BrushType>(7));
    FAIL() << "a list for no tool";
  } catch (const Engine::ArgumentOutOfRangeException& error) {
    // The exception carries the offending value as its parameter name.
    EXPECT_EQ(error.ParamName(), "7");
  }
}

}  // namespace
}  // namespace Tabula::Slate::Delivery
