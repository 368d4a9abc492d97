/*
 * Checks that Sequence is a lazy view which can be walked repeatedly. It stores a factory, and
 * each walk calls it for a fresh cursor that returns items until nullopt.
 */
#include "src/utils/sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <ranges>
#include <vector>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

static_assert(std::ranges::input_range<Sequence<int>>);
static_assert(std::ranges::view<Sequence<int>>);

// Counts down from 3, counting the walks begun.
Sequence<int> Countdown(int& walks) {
  return Sequence<int>([&walks] {
    ++walks;
    // Decrements before testing, so starting at 4 yields 3, 2, 1. The counter lives in the
    // returned closure, so walks do not share it.
    return [value = 4]() mutable { return --value > 0 ? std::optional<int>(value) : std::nullopt; };
  });
}

TEST(SequenceTest, EachWalkStartsAFreshCursorOnlyWhenBegun) {
  int walks = 0;
  const auto countdown = Countdown(walks);
  // Building the sequence must not call the factory.
  EXPECT_EQ(walks, 0);
  EXPECT_EQ(Testing::Collect(countdown), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Testing::Collect(countdown), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(walks, 2);
  EXPECT_EQ(Testing::Collect(countdown | std::views::take(2)), (std::vector<int>{3, 2}));
}

}  // namespace
}  // namespace Orvane::Utils
