/*
 * Checks how maybes combine: falling back to an alternative, requiring two at once, removing one
 * level of nesting, and following a chain of lookups until it ends. In each, Nothing is an
 * ordinary outcome and not an error.
 */
#include "src/utils/maybe/maybe_compositions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "src/utils/maybe/maybe_dictionary.h"
#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MaybeCompositionsTest, OrKeepsAFilledMaybeElseTakesTheAlternative) {
  EXPECT_EQ(MaybeCompositions::Or(Some(1), 2), Some(1));
  EXPECT_EQ(MaybeCompositions::Or(Maybe<int>(), 2), Some(2));
  // A null alternative cannot fill the maybe, so the result stays Nothing.
  EXPECT_FALSE(MaybeCompositions::Or(Maybe<std::shared_ptr<int>>(), nullptr).HasValue());

  EXPECT_EQ(MaybeCompositions::Or(Some(1), Some(2)), Some(1));
  EXPECT_EQ(MaybeCompositions::Or(Maybe<int>(), Some(2)), Some(2));
  EXPECT_FALSE(MaybeCompositions::Or(Maybe<int>(), Maybe<int>()).HasValue());
}

// Passing a callable delays the alternative, so it is not computed when the first maybe is filled.
TEST(MaybeCompositionsTest, OrCallsTheAlternativeOnlyForNothing) {
  int calls = 0;
  const auto alternative = [&calls] {
    ++calls;
    return Some(9);
  };
  EXPECT_EQ(MaybeCompositions::Or(Some(1), alternative), Some(1));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(MaybeCompositions::Or(Maybe<int>(), alternative), Some(9));
  EXPECT_EQ(calls, 1);
}

// The first maybe is just a gate: its value is discarded, and the two types may differ. Collapse
// is filled only if both levels are.
TEST(MaybeCompositionsTest, ComposeGivesTheSecondOnlyWhenTheFirstHoldsAValue) {
  EXPECT_EQ(MaybeCompositions::Compose(Some(1), Some(std::string("b"))), Some(std::string("b")));
  EXPECT_FALSE(MaybeCompositions::Compose(Some(1), Maybe<std::string>()).HasValue());
  EXPECT_FALSE(MaybeCompositions::Compose(Maybe<int>(), Some(std::string("b"))).HasValue());
  EXPECT_EQ(MaybeCompositions::Collapse(Some(Some(4))), Some(4));
  EXPECT_FALSE(MaybeCompositions::Collapse(Some(Maybe<int>())).HasValue());
}

TEST(MaybeCompositionsTest, FlattenFollowsTheParentChainToTheFirstNothing) {
  const std::map<std::string, std::string> parents{{"a", "b"}, {"b", "c"}, {"x", "y"}};
  // Lookup answers Nothing for a name without a parent, and that ends the chain.
  const auto parentOf = [&parents](const std::string& name) { return MaybeDictionary::Lookup(parents, name); };

  // From "a" the chain goes to "b" and "c", and stops as "c" has no parent. The start itself is
  // included, so "c" alone gives one element; the unrelated "x" never appears.
  EXPECT_THAT(MaybeCompositions::Flatten(Some(std::string("a")), parentOf), ElementsAre("a", "b", "c"));
  EXPECT_THAT(MaybeCompositions::Flatten(Some(std::string("c")), parentOf), ElementsAre("c"));
  EXPECT_THAT(MaybeCompositions::Flatten(Maybe<std::string>(), parentOf), IsEmpty());
}

}  // namespace
}  // namespace Orvane::Utils
