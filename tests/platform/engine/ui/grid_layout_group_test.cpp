/*
 * Checks where GridLayoutGroup puts its container's children, how high it makes the container, and
 * that a rebuild follows every kind of change tried here. The first test compares cells with
 * positions worked out by hand. The second makes one change after another to a single grid and
 * compares it each time with a newly built twin, so it needs no numbers of its own. World
 * rectangles have y pointing up, while the cells in the table are measured down from the
 * container's top.
 */
#include "platform/engine/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine::UI {
namespace {

// The container spans the 1000-unit-wide canvas, its top 10 below the canvas's top (screen y 1990).
class GridLayoutGroupTest : public Testing::UiFixture {
 protected:
  // The container starts out 40 units high, which matches none of the heights in the table, so a
  // correct height can only come from the grid. The four paddings and the two spacings all differ,
  // so mixing up two of them moves a cell or changes the height.
  GridLayoutGroupTest()
      : container(AddRect(AddCanvas("canvas"), "container", {0, 1}, {1, 1}, {0, -50}, {0, -10})),
        grid(container.AddComponent<GridLayoutGroup>()) {
    grid->SetCellSize({200, 100});
    grid->SetSpacing({20, 10});
    grid->SetPadding({.left = 30, .right = 10, .top = 5, .bottom = 7});
  }

  // Must stay declared before grid: members are initialised in this order, and grid's initialiser
  // adds its component to the container.
  GameObject& container;
  std::shared_ptr<GridLayoutGroup> grid;
};

// The left is compared with the world x directly, because the container begins at the canvas's
// left edge.
struct Cell {
  float left;
  float top;  // below the container's top
};

// The height is the container's after the rebuild: padding 5 + 7, plus 100 a row, plus 10 between
// rows. Four children in three columns make two rows, so 12 + 200 + 10 = 222.
struct GridCase {
  const char* name;
  int columns;
  int children;
  int inactiveChild;  // -1: none
  std::vector<Cell> cells;  // of the active children, in sibling order
  float height;
};

TEST_F(GridLayoutGroupTest, PlacesActiveChildrenRowByRowInCentredColumnsAndFitsTheHeight) {
  // Inside the padding 960 units are free: 3 columns take 640 and start at 30 + 160, one takes 200
  // and starts at 30 + 380, four take 860 and start at 30 + 50. Rows start 5, 115, 225 down.
  const std::vector<GridCase> cases{
      {"empty", 3, 0, -1, {}, 12},
      {"one", 3, 1, -1, {{190, 5}}, 112},
      {"one full row", 3, 3, -1, {{190, 5}, {410, 5}, {630, 5}}, 112},
      {"a second row begun", 3, 4, -1, {{190, 5}, {410, 5}, {630, 5}, {190, 115}}, 222},
      {"inactive child skipped", 3, 5, 1, {{190, 5}, {410, 5}, {630, 5}, {190, 115}}, 222},
      {"one column", 1, 3, -1, {{410, 5}, {410, 115}, {410, 225}}, 332},
      {"four columns", 4, 5, -1, {{80, 5}, {300, 5}, {520, 5}, {740, 5}, {80, 115}}, 222},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    for (int index = 0; index < test.children; ++index) {
      auto& child = AddRect(container, "child" + std::to_string(index), {0.5f, 0.5f}, {0.5f, 0.5f}, {-5, -5}, {5, 5});
      if (index == test.inactiveChild) child.SetActive(false);
    }
    grid->SetColumnCount(test.columns);
    grid->Rebuild();

    // Counts active children only, so it falls behind the sibling index once an inactive child has
    // been passed.
    std::size_t cell = 0;
    for (const auto& child : container.children()) {
      const Rect rect = child->GetComponent<RectTransform>()->WorldRect();
      if (!child->activeSelf()) {
        EXPECT_FLOAT_EQ(rect.width, 10) << "an inactive child keeps its own place";
        continue;
      }
      // Stops the test before the table is read past its end, should more children be active than
      // the case lists. The check after the loop catches too few.
      ASSERT_LT(cell, test.cells.size());
      EXPECT_FLOAT_EQ(rect.x, test.cells[cell].left) << "cell " << cell;
      EXPECT_FLOAT_EQ(rect.y + rect.height, 1990 - test.cells[cell].top) << "cell " << cell;
      EXPECT_FLOAT_EQ(rect.width, 200);
      EXPECT_FLOAT_EQ(rect.height, 100);
      ++cell;
    }
    EXPECT_EQ(cell, test.cells.size());
    const Rect box = container.GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(box.y + box.height, 1990) << "the top edge stays";
    EXPECT_FLOAT_EQ(box.height, test.height);

    // The container is shared by all the cases, so it is emptied for the next one. The queue is
    // processed inside the loop because the loop ends only when the children are really gone.
    while (!container.children().empty()) {
      scene.Destroy(*container.Child(0));
      scene.ProcessDestroyQueue();
    }
  }
}

// A grid made afresh beside this one, with the same settings and children of the same kinds, lays
// its cells out where this one's must be after a rebuild, whatever it laid out before.
void ExpectLaidOutAsAFreshGrid(Scene& scene, const GameObject& container, const GridLayoutGroup& grid) {
  const auto& rect = *container.GetComponent<RectTransform>();
  // The offsets are read after the container's own rebuild, so the twin gets the current width,
  // including any change made to it by the test.
  auto& fresh = Build::AddArea(*container.parent(), "fresh", rect.anchorMin(), rect.anchorMax(), rect.offsetMin(),
                               rect.offsetMax());
  fresh.GetComponent<RectTransform>()->SetPivot(rect.pivot());
  auto freshGrid = fresh.AddComponent<GridLayoutGroup>();
  freshGrid->SetCellSize(grid.cellSize());
  freshGrid->SetSpacing(grid.spacing());
  freshGrid->SetPadding(grid.padding());
  freshGrid->SetColumnCount(grid.columnCount());
  // The twins are made in the same sibling order, as the order decides the cells. Their first size
  // and place need not match, since the grid sets both for active children.
  for (const auto& child : container.children()) {
    auto& twin = fresh.AddChild(child->name());
    if (child->GetComponent<RectTransform>()) twin.AddComponent<RectTransform>();
    twin.SetActive(child->activeSelf());
  }
  freshGrid->Rebuild();
  for (std::size_t index = 0; index < container.children().size(); ++index) {
    const auto cell = container.Child(index)->GetComponent<RectTransform>();
    // Inactive children are left where they were, so theirs and their twin's rectangles may
    // rightly differ.
    if (!cell || !container.Child(index)->activeSelf()) continue;
    SCOPED_TRACE("cell " + std::to_string(index));
    Testing::ExpectRect(cell->WorldRect(), fresh.Child(index)->GetComponent<RectTransform>()->WorldRect());
  }
  scene.Destroy(fresh);
  scene.ProcessDestroyQueue();
}

TEST_F(GridLayoutGroupTest, LaysTheCellsOutAgainAfterEveryChangeTheyFollowAndOnlyThen) {
  for (int index = 0; index < 5; ++index)
    AddRect(container, "child" + std::to_string(index), {0.5f, 0.5f}, {0.5f, 0.5f}, {-5, -5}, {5, 5});
  grid->SetColumnCount(3);
  grid->Rebuild();
  // Looks the rectangle up on each call by its present index, because later changes reorder the
  // children and replace one of the rectangles.
  const auto cell = [this](std::size_t index) { return container.Child(index)->GetComponent<RectTransform>(); };
  // An equal version after a second rebuild shows that the cell was not written to again, which
  // comparing positions could not tell apart from being set to the same values.
  const std::uint64_t settled = cell(4)->version();
  grid->Rebuild();
  EXPECT_EQ(cell(4)->version(), settled) << "nothing changed, nothing set";

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes build on one another and are not undone: from "the column count" on there are two
  // columns, and the first child stays inactive to the end.
  const std::vector<Change> changes{
      {"a cell moved by hand", [&] { cell(1)->SetAnchoredPosition({7, 7}); }},
      {"a cell resized by hand", [&] { cell(3)->SetSizeDelta({1, 1}); }},
      {"the cell size", [&] { grid->SetCellSize({150, 80}); }},
      {"the spacing", [&] { grid->SetSpacing({5, 15}); }},
      {"the padding", [&] { grid->SetPadding({.left = 0, .right = 100, .top = 20, .bottom = 0}); }},
      {"the column count", [&] { grid->SetColumnCount(2); }},
      {"the container's width", [&] { container.GetComponent<RectTransform>()->SetOffsetMax({-300, -10}); }},
      {"a child deactivated", [&] { container.Child(0)->SetActive(false); }},
      {"a child added", [&] { AddRect(container, "added", {0, 0}, {0, 0}); }},
      {"a child moved to the end",
       [&] {
         // Held by reference because, once it is detached, Child(1) names the next sibling.
         GameObject& moved = *container.Child(1);
         moved.SetParent(nullptr);
         moved.SetParent(&container);
       }},
      {"a cell's rectangle replaced",
       [&] {
         // The old rectangle is removed completely before the new one is added. The new one has
         // never been laid out, so the grid must notice that it is a different rectangle even
         // though the child is the same.
         scene.Destroy(*cell(2));
         scene.ProcessDestroyQueue();
         container.Child(2)->AddComponent<RectTransform>();
       }},
  };
  for (const auto& [what, make] : changes) {
    SCOPED_TRACE(what);
    make();
    grid->Rebuild();
    ExpectLaidOutAsAFreshGrid(scene, container, *grid);
  }
}

TEST_F(GridLayoutGroupTest, RefusesFewerThanOneColumn) {
  for (const int count : {0, -3}) {
    try {
      grid->SetColumnCount(count);
      ADD_FAILURE() << count << " columns accepted";
    } catch (const ArgumentOutOfRangeException& error) {
      EXPECT_EQ(error.ParamName(), "columnCount");
    }
  }
  // The fixture sets no column count, so this is the default, and it shows that a refused value
  // leaves the old one in place.
  EXPECT_EQ(grid->columnCount(), 1);
}

}  // namespace
}  // namespace Engine::UI
