/*
 * Checks the presence queries and the helper that makes an empty Maybe whose type is deduced from
 * an argument.
 */
#include "src/utils/maybe/maybe_something_nothing_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

TEST(MaybeSomethingNothingHelpersTest, TellsSomethingFromNothing) {
  // Zero is a present value; presence must not be confused with truthiness.
  EXPECT_TRUE(MaybeSomethingNothingHelpers::IsSomething(Some(0)));
  EXPECT_FALSE(MaybeSomethingNothingHelpers::IsNothing(Some(0)));
  EXPECT_FALSE(MaybeSomethingNothingHelpers::IsSomething(Maybe<int>()));
  EXPECT_TRUE(MaybeSomethingNothingHelpers::IsNothing(Maybe<int>()));
}

TEST(MaybeSomethingNothingHelpersTest, NothingOfTakesTheElementTypeFromItsArgument) {
  // A Maybe argument is not nested: both calls give Maybe<std::string>, and the "x" passed in is
  // dropped.
  const auto fromMaybe = MaybeSomethingNothingHelpers::NothingOf(Some(std::string("x")));
  const auto fromValue = MaybeSomethingNothingHelpers::NothingOf(std::string("x"));
  // The const comes from the local variables, not from NothingOf.
  static_assert(std::is_same_v<decltype(fromMaybe), const Maybe<std::string>>);
  static_assert(std::is_same_v<decltype(fromValue), const Maybe<std::string>>);
  EXPECT_FALSE(fromMaybe.HasValue());
  EXPECT_FALSE(fromValue.HasValue());
}

}  // namespace
}  // namespace Orvane::Utils
