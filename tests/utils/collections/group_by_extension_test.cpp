/*
 * Checks the two ways of turning a list of groupings into a map: one value for each key, or all of
 * its values. Both refuse a repeated key rather than merge the groups, and they differ on a group
 * without elements.
 */
#include "src/utils/collections/group_by_extension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;
using ::testing::ElementsAre;
using Groups = std::vector<Grouping<std::string, int>>;

// Group "a" holds 1 and 2, so 2 is dropped.
TEST(GroupByExtensionTest, ToMapTakesTheFirstElementOfEachGrouping) {
  const auto map = GroupByExtension::ToMap(Groups{{"a", {1, 2}}, {"b", {3}}});
  EXPECT_EQ(map->Size(), 2);
  EXPECT_EQ(map->Get("a"), Some(1));
  EXPECT_EQ(map->Get("b"), Some(3));
}

TEST(GroupByExtensionTest, ToMultiMapTakesAllElementsInOrder) {
  const auto map = GroupByExtension::ToMultiMap(Groups{{"a", {1, 2}}, {"b", {3}}});
  EXPECT_EQ(map->Size(), 2);
  EXPECT_THAT(map->Get("a").Value(), ElementsAre(1, 2));
  EXPECT_THAT(map->Get("b").Value(), ElementsAre(3));
}

TEST(GroupByExtensionTest, ARepeatedKeyRaisesTheDuplicateKeyError) {
  const Groups repeated{{"a", {1}}, {"b", {2}}, {"a", {3}}};
  // The unary plus turns each lambda into a plain function pointer, giving both the one type that
  // the braced list needs. The two "a" groups are not adjacent, so the check must cover all
  // earlier keys.
  for (const auto& build : {+[](const Groups& g) { (void)GroupByExtension::ToMap(g); },
                            +[](const Groups& g) { (void)GroupByExtension::ToMultiMap(g); }}) {
    try {
      build(repeated);
      ADD_FAILURE() << "no error raised";
    } catch (const Engine::ArgumentException& error) {
      EXPECT_EQ(error.Message(), "An item with the same key has already been added. Key: a");
    }
  }
}

// There is no first element to take, whereas the multi map can keep the key with an empty list.
TEST(GroupByExtensionTest, ToMapOfAnEmptyGroupingRaises) {
  EXPECT_THROW(GroupByExtension::ToMap(Groups{{"a", {}}}), Engine::InvalidOperationException);
  EXPECT_TRUE(GroupByExtension::ToMultiMap(Groups{{"a", {}}})->Get("a").Value().empty());
}

}  // namespace
}  // namespace Orvane::Utils
