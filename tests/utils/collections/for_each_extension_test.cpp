/*
 * Checks that ForEach hands each key and its value to an action, following the order of the map's
 * Keys, and that it is bound by the same rule as a walk of the keys: the map may not change
 * meanwhile.
 */
#include "src/utils/collections/for_each_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Numbers = Map<std::string, int>;

TEST(ForEachExtensionTest, VisitsEveryKeyWithItsValueInKeyOrder) {
  const auto map = Numbers::Of({{"a", 1}, {"b", 2}, {"c", 3}});
  std::vector<std::pair<std::string, int>> visited;
  ForEachExtension::ForEach(*map, [&visited](const std::string& key, int value) { visited.emplace_back(key, value); });

  std::vector<std::pair<std::string, int>> expected;
  // The expected order is read from Keys, since the map's own order need not be that of insertion.
  for (const auto& key : map->Keys()) expected.emplace_back(key, map->Get(key).Value());
  EXPECT_EQ(visited, expected);
}

TEST(ForEachExtensionTest, AnActionThatChangesTheMapStopsTheWalk) {
  const auto map = Numbers::Of({{"a", 1}, {"b", 2}});
  int calls = 0;
  EXPECT_THROW(ForEachExtension::ForEach(*map,
                                         [&](const std::string& key, int) {
                                           ++calls;
                                           map->Remove(key);
                                         }),
               Engine::InvalidOperationException);
  // The removal in the first call succeeds; the next step raises before the action sees a second
  // key.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Orvane::Utils
