/*
 * Parses object paths and looks them up in a small scene with repeated names and an inactive
 * branch. A path may start at any depth, and its segments must match a chain of parent and child;
 * the result is the object named by the last segment. Lookup tests compare pointers with the
 * fixture's references, while parsing tests need no scene.
 */
#include "platform/engine/backend/headless/object_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"

namespace Engine::Backend {
namespace {

// landing                      menu
//   item (first)                 list
//   item (second)                  row (inactive)
//     deleteButton (a)               deleteButton (b)
//                                  row
//                                    deleteButton (c)
class ObjectPathTest : public ::testing::Test {
 protected:
  // The order of creation is the tree order that the searches follow. The scene is declared first
  // because the references below are made from it.
  ObjectPathTest()
      : landing(scene.CreateRoot("landing")),
        firstItem(landing.AddChild("item")),
        secondItem(landing.AddChild("item")),
        deleteA(secondItem.AddChild("deleteButton")),
        menu(scene.CreateRoot("menu")),
        list(menu.AddChild("list")),
        hiddenRow(list.AddChild("row")),
        deleteB(hiddenRow.AddChild("deleteButton")),
        row(list.AddChild("row")),
        deleteC(row.AddChild("deleteButton")) {
    // Only the row is switched off; deleteB stays active itself and is hidden through its parent.
    hiddenRow.SetActive(false);
  }
  ~ObjectPathTest() override { scene.DestroyAll(); }

  GameObject* Find(const std::string& path) const { return ObjectPath::Parse(path).Find(scene); }

  Scene scene;
  GameObject& landing;
  GameObject& firstItem;
  GameObject& secondItem;
  GameObject& deleteA;
  GameObject& menu;
  GameObject& list;
  GameObject& hiddenRow;
  GameObject& deleteB;
  GameObject& row;
  GameObject& deleteC;
};

TEST_F(ObjectPathTest, FindsTheFirstActiveMatchInTreeOrder) {
  // Child numbers start at 0 and include inactive children: "list/#0" is the hidden row and finds
  // nothing, while "list/#1" is the visible one. Roots are numbered too. "#1" alone gives
  // secondItem, which comes before menu, but "#1/list" passes over it, as it has no such child,
  // and reaches menu.
  const std::vector<std::pair<std::string, GameObject*>> cases{
      {"item", &firstItem},
      {"deleteButton", &deleteA},
      // The first "item" has no such child: the match is found further on.
      {"item/deleteButton", &deleteA},
      {"landing/item", &firstItem},
      {"list/#1/deleteButton", &deleteC},
      {"list/row/deleteButton", &deleteC},
      {"menu/list/#0", nullptr},
      {"#1", &secondItem},
      {"#1/list", &list},
      {"landing/#5", nullptr},
      {"list/item", nullptr},
      {"nothing", nullptr},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Find(path), expected);
  }
}

TEST_F(ObjectPathTest, SkipsObjectsUnderAnInactiveParent) {
  list.SetActive(false);
  EXPECT_EQ(Find("row"), nullptr);
  EXPECT_EQ(Find("deleteButton"), &deleteA);
  // The list is still off, so this hides the last visible deleteButton.
  landing.SetActive(false);
  EXPECT_EQ(Find("deleteButton"), nullptr);
}

TEST(ObjectPathParseTest, SplitsNamesAndChildNumbers) {
  const auto path = ObjectPath::Parse("itemContainer/#12/delete button");
  // A numbered segment keeps its text "#12" beside the parsed 12; blanks inside a name are
  // allowed.
  const std::vector<ObjectPath::Segment> expected{
      {"itemContainer", std::nullopt}, {"#12", 12}, {"delete button", std::nullopt}};
  EXPECT_EQ(path.segments(), expected);
  EXPECT_EQ(path.text(), "itemContainer/#12/delete button");
}

TEST(ObjectPathParseTest, RefusesMalformedPaths) {
  // Empty segments are refused wherever they stand, and a "#" needs digits and nothing else after
  // it. The last number fits no integer type and must be refused rather than wrap to some other
  // child.
  for (const std::string path : {"", "/a", "a/", "a//b", "#", "#x", "#1x", "#-1", "a/#99999999999999999999999"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(ObjectPath::Parse(path), ArgumentException);
  }
}

}  // namespace
}  // namespace Engine::Backend
