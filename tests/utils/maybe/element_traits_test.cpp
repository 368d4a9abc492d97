/*
 * Pins the rules for element values of different types: which ones count as null, how they hash to
 * 32 bits and when two are equal. Hashing and equality must agree, since values that compare equal
 * need the same hash; the cases for zero and NaN guard this.
 */
#include "src/utils/maybe/element_traits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace Orvane::Utils {
namespace {

// Stands for a type that brings its own hash, which DefaultHash must use unchanged.
struct Hashed {
  std::int32_t GetHashCode() const { return 77; }
};

enum class Shade { Dark = 3 };

TEST(ElementTraitsTest, NullReferencesAreEmptyPointersAndFunctions) {
  int number = 0;
  const auto live = std::make_shared<int>(1);
  // The temporary owner dies at the end of this statement, so the pointer has expired before the
  // cases run.
  std::weak_ptr<int> expired = std::make_shared<int>(2);
  // A value such as 0 or an empty string is never a null reference; an expired weak pointer is
  // one, though it once had a target.
  const struct {
    bool actual;
    bool expected;
  } cases[] = {
      {IsNullReference(static_cast<int*>(nullptr)), true},
      {IsNullReference(&number), false},
      {IsNullReference(std::shared_ptr<int>()), true},
      {IsNullReference(live), false},
      {IsNullReference(std::unique_ptr<int>()), true},
      {IsNullReference(std::weak_ptr<int>()), true},
      {IsNullReference(expired), true},
      {IsNullReference(std::weak_ptr<int>(live)), false},
      {IsNullReference(std::function<void()>()), true},
      {IsNullReference(std::function<void()>([] {})), false},
      {IsNullReference(0), false},
      {IsNullReference(std::string()), false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(ElementTraitsTest, DefaultHashing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int number = 0;
  // A 64-bit value folds its halves with exclusive or: 2^32 + 5 gives 1 ^ 5 = 4, and -1 gives 0. A
  // float hashes as the double of the same value, so 1.5f matches 1.5. Text multiplies by 31 for
  // each character: "ab" is 97 * 31 + 98 = 3105. The shared pointer to number has an empty owner,
  // so it never deletes the local.
  const struct {
    std::int32_t actual;
    std::int32_t expected;
  } cases[] = {
      {DefaultHash(true), 1},
      {DefaultHash(false), 0},
      {DefaultHash(42), 42},
      {DefaultHash(-7), -7},
      {DefaultHash(std::uint32_t{0xFFFFFFFFu}), -1},
      {DefaultHash((std::int64_t{1} << 32) + 5), 4},
      {DefaultHash(std::int64_t{-1}), 0},
      {DefaultHash(Shade::Dark), 3},
      {DefaultHash(0.0), 0},
      {DefaultHash(-0.0), 0},
      {DefaultHash(1.5), 0x3FF80000},
      {DefaultHash(1.5f), 0x3FF80000},
      {DefaultHash(nan), DefaultHash(-nan)},
      {DefaultHash(std::string()), 0},
      {DefaultHash(std::string("ab")), 97 * 31 + 98},
      {DefaultHash(std::string_view("ab")), 97 * 31 + 98},
      {DefaultHash(static_cast<int*>(nullptr)), 0},
      {DefaultHash(std::shared_ptr<int>()), 0},
      {DefaultHash(&number), DefaultHash(std::shared_ptr<int>(std::shared_ptr<int>(), &number))},
      {DefaultHash(Hashed()), 77},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
  EXPECT_NE(DefaultHash(nan), 0);
}

TEST(ElementTraitsTest, DefaultEqualityIsReflexiveForNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(DefaultEquals(nan, nan));
  // Both zeros are equal, which is why both must hash to 0 although their bits differ.
  EXPECT_TRUE(DefaultEquals(0.0, -0.0));
  EXPECT_FALSE(DefaultEquals(nan, 1.0));
  EXPECT_FALSE(DefaultEquals(std::string("a"), std::string("b")));
}

}  // namespace
}  // namespace Orvane::Utils
