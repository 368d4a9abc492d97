/*
 * Pins down the basic behaviour of Maybe: its text, access to the value, equality, hashing and the
 * flattening of a nested Maybe. Equality and hash codes are tested together because equal values
 * must share a hash. Most cases sit in tables, so a new one is usually a single added row.
 */
#include "src/utils/maybe/maybe.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

// Reached through a shared_ptr in the text test, which shows that the pointee's ToString is used.
struct Named {
  std::string ToString() const { return "named"; }
};

// Without a default constructor, this type compiles in a Maybe only if holding a value does not
// require default-constructing one first.
struct NoDefault {
  explicit NoDefault(int v) : value(v) {}
  int value;
};

TEST(MaybeTest, TextIsTheValuesOwnOrNothing) {
  const struct {
    std::string actual;
    std::string expected;
  } cases[] = {
      {Maybe<int>::Nothing().ToString(), "<Nothing>"},
      {Maybe<std::string>().ToString(), "<Nothing>"},
      {Some(1.5).ToString(), "1.5"},
      {Some(-3).ToString(), "-3"},
      {Some(true).ToString(), "True"},
      {Some(std::string("abc")).ToString(), "abc"},
      {Some(std::make_shared<Named>()).ToString(), "named"},
      {Some(Some(2.25)).ToString(), "2.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(MaybeTest, ValueOfNothingRaises) {
  // Caught by hand because the message is part of what is checked.
  try {
    (void)Maybe<int>::Nothing().Value();
    FAIL() << "no error raised";
  } catch (const Engine::InvalidOperationException& error) {
    EXPECT_EQ(error.Message(), "value is not present");
  }
  EXPECT_EQ(Some(NoDefault(7)).Value().value, 7);
}

TEST(MaybeTest, EqualityComparesFlagsAndValues) {
  // NaN differs from itself under the built-in ==, but two Maybes holding NaN must compare equal.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    Maybe<double> a;
    Maybe<double> b;
    bool equal;
  } cases[] = {
      {Maybe<double>(), Maybe<double>::Nothing(), true},
      {Some(0.0), Maybe<double>(), false},
      {Maybe<double>(), Some(0.0), false},
      {Some(1.5), Some(1.5), true},
      {Some(1.5), Some(2.5), false},
      {Some(nan), Some(nan), true},
      {Some(0.0), Some(-0.0), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.a.ToString() << " vs " << c.b.ToString();
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
    // Matters most for 0.0 and -0.0, which are equal but differ in their bits, so hashing the raw
    // bits would break this.
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
    }
  }
}

TEST(MaybeTest, EqualsAnObjectOnlyWhenItIsAMaybeOfTheSameElementType) {
  const Maybe<int> one = Some(1);
  EXPECT_TRUE(one.Equals(std::any(Some(1))));
  EXPECT_FALSE(one.Equals(std::any(Some(2))));
  // A bare 1 is not a Maybe, and the 64-bit 1 below has another element type; neither is converted
  // before comparing.
  EXPECT_FALSE(one.Equals(std::any(1)));
  EXPECT_FALSE(one.Equals(std::any(Some(std::int64_t{1}))));
  EXPECT_FALSE(one.Equals(std::any()));
  EXPECT_TRUE(Maybe<int>().Equals(std::any(Maybe<int>())));
}

// Worked example: 5 * 397 is 1985, and XOR with the flag 1 gives 1984. For the largest int the
// product wraps to 2147483251 in 32 bits, then becomes 2147483250. The nested case applies the
// rule twice: true gives 396, and 396 * 397 is 157212, which becomes 157213.
TEST(MaybeTest, HashIsValueHashTimes397XorFlagIn32Bits) {
  const struct {
    std::int32_t actual;
    std::int32_t expected;
  } cases[] = {
      {Maybe<bool>().GetHashCode(), 0},
      {Maybe<std::string>().GetHashCode(), 0},
      {Some(true).GetHashCode(), 396},
      {Some(false).GetHashCode(), 1},
      {Some(5).GetHashCode(), 1984},
      {Some(-1).GetHashCode(), -398},
      {Some(std::numeric_limits<std::int32_t>::max()).GetHashCode(), 2147483250},
      {Some(std::string()).GetHashCode(), 1},
      {Some(Some(true)).GetHashCode(), 157213},
  };
  // The table keeps only the computed numbers, so the index is what identifies a failing row.
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(MaybeTest, NestedMaybeConvertsToItsInnerOne) {
  const Maybe<int> inner = Some(3);
  const Maybe<int> fromFilled = Some(inner);
  // The outer Maybe has a value, but that value is empty, so flattening gives Nothing.
  const Maybe<int> fromFilledEmpty = Some(Maybe<int>());
  const Maybe<int> fromEmpty = Maybe<Maybe<int>>();
  EXPECT_EQ(fromFilled, inner);
  EXPECT_FALSE(fromFilledEmpty.HasValue());
  EXPECT_FALSE(fromEmpty.HasValue());
}

}  // namespace
}  // namespace Orvane::Utils
