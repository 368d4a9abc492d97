/*
 * Checks two collection helpers: picking the element with the greatest weight, and putting an
 * element in front of an array without changing the original.
 */
#include "src/frame/container/collection_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/system/exceptions.h"

namespace {

using Orvane::Utils::CollectionExtensions;
using ::testing::ElementsAre;

TEST(CollectionExtensionsTest, MaximumByKeepsTheHeaviestAndTheLaterOnTies) {
  struct Case {
    std::vector<int> weights;
    std::size_t expectedIndex;
  };
  // In {3, 1, 3, 2} the weight 3 occurs at 0 and 2, and index 2 wins. The all-negative case would
  // expose a search that starts from a maximum of zero.
  const std::vector<Case> cases = {
      {{4}, 0}, {{1, 3, 2}, 1}, {{2, 2}, 1}, {{3, 1, 3, 2}, 2}, {{5, 1, 1}, 0}, {{-2, -1, -3}, 1},
  };
  for (const Case& test : cases) {
    std::vector<std::pair<std::size_t, int>> elements;
    // Pairing each weight with its index tells equal weights apart, which a plain list of ints
    // could not do.
    for (std::size_t i = 0; i < test.weights.size(); ++i) elements.emplace_back(i, test.weights[i]);
    auto best = CollectionExtensions::MaximumBy(elements, [](const auto& element) { return element.second; });
    EXPECT_EQ(best.first, test.expectedIndex) << ::testing::PrintToString(test.weights);
  }
}

TEST(CollectionExtensionsTest, MaximumByOfNothingFails) {
  EXPECT_THAT([] { CollectionExtensions::MaximumBy(std::vector<int>{}, [](int value) { return value; }); },
              ::testing::ThrowsMessage<Engine::InvalidOperationException>(
                  ::testing::StrEq("Sequence contains no elements")));
}

TEST(CollectionExtensionsTest, PushPutsTheElementFirstInANewArray) {
  const std::vector<int> array = {2, 3};
  EXPECT_THAT(CollectionExtensions::Push(array, 1), ElementsAre(1, 2, 3));
  EXPECT_THAT(array, ElementsAre(2, 3));
  EXPECT_THAT(CollectionExtensions::Push(std::vector<int>{}, 1), ElementsAre(1));
}

}  // namespace
