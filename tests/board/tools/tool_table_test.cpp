#include "src/board/tools/tool_table.h"

#include <gtest/gtest.h>

#include <iterator>

namespace Tabula::Slate::Tools {
namespace {

using Core::BrushType;

// FindTool indexes the rows by the tool's value, so a row out of place would answer for another tool.
TEST(ToolTableTest, EveryToolHasOneRowInTheEnumerationsOrderAndNoOtherValueHasAny) {
  const BrushType everyTool[] = {BrushType::Pen, BrushType::Chalk, BrushType::Eraser};
  const auto table = ToolTable();
  ASSERT_EQ(table.size(), std::size(everyTool));
  for (std::size_t index = 0; index < table.size(); ++index) {
    EXPECT_EQ(table[index].tool, everyTool[index]) << index;
    EXPECT_EQ(FindTool(everyTool[index]), &table[index]) << index;
  }
  EXPECT_EQ(FindTool(static_cast<BrushType>(-1)), nullptr);
  EXPECT_EQ(FindTool(static_cast<BrushType>(3)), nullptr);
}

TEST(ToolTableTest, EveryToolStartsAtAStepOfItsThicknessList) {
  for (const ToolRow& row : ToolTable()) {
    EXPECT_GE(row.firstStep, 0) << row.name;
    EXPECT_LT(row.firstStep, static_cast<int>(row.thicknesses.size())) << row.name;
  }
}

// The stroke button shows a step of the pen or the chalk; the eraser's single thickness needs no picture.
TEST(ToolTableTest, TheStrokeButtonHasAPictureForEveryStepOfEveryToolThatShowsIt) {
  EXPECT_EQ(StrokeSteps(), 3u);
  for (const ToolRow& row : ToolTable()) {
    if (row.colorRule == ColorRule::Picked) {
      EXPECT_LE(row.thicknesses.size(), StrokeSteps()) << row.name;
    }
  }
}

}  // namespace
}  // namespace Tabula::Slate::Tools
