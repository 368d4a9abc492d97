/*
 * Checks that Values lists a map's values in the order in which Keys walks them, so that the two
 * can be paired by position, and that an empty map gives an empty list.
 */
#include "src/utils/collections/values_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Numbers = Map<std::string, int>;

TEST(ValuesExtensionTest, ListsTheValuesInKeyOrder) {
  const auto map = Numbers::Of({{"a", 1}, {"b", 2}, {"c", 3}});
  std::vector<int> expected;
  for (const auto& key : map->Keys()) expected.push_back(map->Get(key).Value());
  EXPECT_EQ(ValuesExtension::Values(*map), expected);
  EXPECT_TRUE(ValuesExtension::Values(*Numbers::Empty()).empty());
}

}  // namespace
}  // namespace Orvane::Utils
