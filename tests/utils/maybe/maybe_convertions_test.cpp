/*
 * Checks the passages between maybes and other forms: plain values, optionals, base and derived
 * pointers, sequences and lists. Null references and empty optionals become Nothing on the way in,
 * so a filled maybe from here holds a real value. A cast to the wrong type also answers Nothing
 * instead of raising.
 */
#include "src/utils/maybe/maybe_convertions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Collect;
using Testing::Some;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The virtual destructor makes the type polymorphic, which telling a Dog from a Cat through an
// Animal pointer at run time depends on. The two derived types are siblings, so a cast between
// them must fail.
struct Animal {
  virtual ~Animal() = default;
};
struct Dog : Animal {};
struct Cat : Animal {};

TEST(MaybeConvertionsTest, ToMaybeRefusesNullReferences) {
  int number = 0;
  // Zero and the empty string are values and fill the maybe. An optional is unwrapped first and
  // its content checked too: one that holds a null pointer still gives Nothing.
  const struct {
    bool actual;
    bool expected;
  } hasValue[] = {
      {MaybeConvertions::ToMaybe(static_cast<int*>(nullptr)).HasValue(), false},
      {MaybeConvertions::ToMaybe(&number).HasValue(), true},
      {MaybeConvertions::ToMaybe(std::shared_ptr<Dog>()).HasValue(), false},
      {MaybeConvertions::ToMaybe(std::make_shared<Dog>()).HasValue(), true},
      {MaybeConvertions::ToMaybe(std::weak_ptr<Dog>()).HasValue(), false},
      {MaybeConvertions::ToMaybe(std::function<int()>()).HasValue(), false},
      {MaybeConvertions::ToMaybe(0).HasValue(), true},
      {MaybeConvertions::ToMaybe(std::string()).HasValue(), true},
      {MaybeConvertions::ToMaybe(std::optional<int>(0)).HasValue(), true},
      {MaybeConvertions::ToMaybe(std::optional<int>()).HasValue(), false},
      {MaybeConvertions::ToMaybe(std::optional<std::shared_ptr<Dog>>(nullptr)).HasValue(), false},
  };
  for (std::size_t i = 0; i < std::size(hasValue); ++i) {
    EXPECT_EQ(hasValue[i].actual, hasValue[i].expected) << "case " << i;
  }
  // The pointer itself is kept, not what it points to, while an optional gives up its inner value.
  EXPECT_EQ(MaybeConvertions::ToMaybe(&number).Value(), &number);
  EXPECT_EQ(MaybeConvertions::ToMaybe(std::optional<int>(4)).Value(), 4);
}

TEST(MaybeConvertionsTest, ToNullableKeepsTheValueOrIsEmpty) {
  EXPECT_EQ(MaybeConvertions::ToNullable(Some(6)), std::optional<int>(6));
  EXPECT_EQ(MaybeConvertions::ToNullable(Maybe<int>()), std::nullopt);
}

TEST(MaybeConvertionsTest, CastViewsTheValueAsTheTargetTypeOrGivesNothing) {
  const auto dog = std::make_shared<Dog>();
  // Held as the base type, so that only the run-time type can decide the casts below.
  const Maybe<std::shared_ptr<Animal>> someDog = Some(std::shared_ptr<Animal>(dog));
  const Maybe<std::shared_ptr<Animal>> someCat = Some(std::shared_ptr<Animal>(std::make_shared<Cat>()));

  // The result points to the same object as dog, not to a copy.
  EXPECT_EQ(MaybeConvertions::Cast<std::shared_ptr<Dog>>(someDog).Value(), dog);
  EXPECT_FALSE(MaybeConvertions::Cast<std::shared_ptr<Dog>>(someCat).HasValue());
  EXPECT_FALSE(MaybeConvertions::Cast<std::shared_ptr<Dog>>(Maybe<std::shared_ptr<Animal>>()).HasValue());

  // Raw pointers follow the same rule as shared ones.
  Animal* raw = dog.get();
  EXPECT_EQ(MaybeConvertions::Cast<Dog*>(Some(raw)).Value(), dog.get());
  EXPECT_FALSE(MaybeConvertions::Cast<Cat*>(Some(raw)).HasValue());
}

// Differs from Cast in starting from a bare pointer rather than a maybe, so null has to be handled
// as well as the wrong type.
TEST(MaybeConvertionsTest, MaybeCastIsFilledOnlyForANonNullValueOfTheDerivedType) {
  const auto dog = std::make_shared<Dog>();
  EXPECT_EQ(MaybeConvertions::MaybeCast<std::shared_ptr<Dog>>(std::shared_ptr<Animal>(dog)).Value(), dog);
  const std::shared_ptr<Animal> cat = std::make_shared<Cat>();
  EXPECT_FALSE(MaybeConvertions::MaybeCast<std::shared_ptr<Dog>>(cat).HasValue());
  EXPECT_FALSE(MaybeConvertions::MaybeCast<std::shared_ptr<Dog>>(std::shared_ptr<Animal>()).HasValue());
}

// Both forms give one element for a filled maybe and none for Nothing, so callers can loop without
// checking.
TEST(MaybeConvertionsTest, SequencesOfAMaybeHoldItsValueOrNothing) {
  EXPECT_THAT(Collect(MaybeConvertions::ToEnumerable(Some(3))), ElementsAre(3));
  EXPECT_THAT(Collect(MaybeConvertions::ToEnumerable(Maybe<int>())), IsEmpty());
  EXPECT_THAT(Collect(MaybeConvertions::ReturnList(Some(std::string("x")))), ElementsAre("x"));
  EXPECT_THAT(Collect(MaybeConvertions::ReturnList(Maybe<std::string>())), IsEmpty());
}

TEST(MaybeConvertionsTest, ToMaybeFromListTakesTheFirstElement) {
  EXPECT_EQ(MaybeConvertions::ToMaybeFromList(std::vector<int>{4, 5}), Some(4));
  EXPECT_FALSE(MaybeConvertions::ToMaybeFromList(std::vector<int>()).HasValue());
  // The first element decides alone: a null there gives Nothing, and the live pointer behind it is
  // not tried.
  const std::vector<std::shared_ptr<Dog>> firstNull{nullptr, std::make_shared<Dog>()};
  EXPECT_FALSE(MaybeConvertions::ToMaybeFromList(firstNull).HasValue());
}

}  // namespace
}  // namespace Orvane::Utils
