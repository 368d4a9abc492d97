/*
 * Checks the query-style operations on Maybe: mapping, filtering and chaining. Each runs its
 * callback on a present value and skips it for Nothing, which the tests prove by counting calls
 * through captured counters. A callback that yields null or an empty Maybe makes the whole result
 * empty.
 */
#include "src/utils/maybe/maybe_linq.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

TEST(MaybeLinqTest, SelectMapsAValueAndTurnsNullIntoNothing) {
  int calls = 0;
  const auto twice = [&calls](int x) {
    ++calls;
    return x * 2;
  };
  EXPECT_EQ(MaybeLinq::Select(Some(4), twice), Some(8));
  EXPECT_FALSE(MaybeLinq::Select(Maybe<int>(), twice).HasValue());
  // Still one call: the empty Maybe never reached the mapper.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(MaybeLinq::Select(Some(4), [](int) { return std::shared_ptr<int>(); }).HasValue());
}

TEST(MaybeLinqTest, SelectOrElseAnswersAPlainResult) {
  const auto text = [](int x) { return std::to_string(x); };
  const auto none = [] { return std::string("none"); };
  // Both branches give a plain string, so there is no Maybe left to unwrap.
  EXPECT_EQ(MaybeLinq::SelectOrElse(Some(3), text, none), "3");
  EXPECT_EQ(MaybeLinq::SelectOrElse(Maybe<int>(), text, none), "none");
}

TEST(MaybeLinqTest, WhereKeepsAValueThatPassesAndSkipsThePredicateForNothing) {
  int calls = 0;
  const auto even = [&calls](int x) {
    ++calls;
    return x % 2 == 0;
  };
  EXPECT_EQ(MaybeLinq::Where(Some(4), even), Some(4));
  EXPECT_FALSE(MaybeLinq::Where(Some(3), even).HasValue());
  // The rejected 3 counts as a call as well, because the predicate has to run to reject it.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(MaybeLinq::Where(Maybe<int>(), even).HasValue());
  EXPECT_EQ(calls, 2);
}

TEST(MaybeLinqTest, SelectManyChainsMaybes) {
  // Odd numbers give Nothing, so a chain can fail at this step even when it starts with a value: 8
  // gives 4, 7 gives Nothing.
  const auto half = [](int x) { return x % 2 == 0 ? Some(x / 2) : Maybe<int>(); };
  EXPECT_EQ(MaybeLinq::SelectMany(Some(8), half), Some(4));
  EXPECT_FALSE(MaybeLinq::SelectMany(Some(7), half).HasValue());
  EXPECT_FALSE(MaybeLinq::SelectMany(Maybe<int>(), half).HasValue());
  EXPECT_EQ(MaybeLinq::SelectMaybe(Some(8), half), Some(4));
}

TEST(MaybeLinqTest, SelectManyWithComposerCombinesBothValues) {
  int halves = 0;
  const auto half = [&halves](int x) {
    ++halves;
    return x % 2 == 0 ? Some(x / 2) : Maybe<int>();
  };
  const auto sum = [](int x, int y) { return x + y; };

  // The composer receives the original value and the chained one: 8 halves to 4, and 8 + 4 is 12.
  EXPECT_EQ(MaybeLinq::SelectMany(Some(8), half, sum), Some(12));
  EXPECT_FALSE(MaybeLinq::SelectMany(Some(7), half, sum).HasValue());
  // Both 8 and 7 reached half; the empty source below must leave the count at 2.
  EXPECT_EQ(halves, 2);
  EXPECT_FALSE(MaybeLinq::SelectMany(Maybe<int>(), half, sum).HasValue());
  EXPECT_EQ(halves, 2);
  // Both steps succeed here, yet a null from the composer still empties the result.
  EXPECT_FALSE(MaybeLinq::SelectMany(Some(8), half, [](int, int) { return std::shared_ptr<int>(); }).HasValue());
  EXPECT_EQ(MaybeLinq::SelectMaybe(Some(8), half, sum), Some(12));
}

}  // namespace
}  // namespace Orvane::Utils
