/*
 * Checks the queries over sequences, both those that search plain elements for a maybe and those
 * that work through sequences of maybes. Much of it concerns how much input is read and when:
 * counters passed by reference show that searches stop early and that lazy results read nothing
 * until walked. Collect performs that walk, so the counts before and after it tell the two phases
 * apart.
 */
#include "src/utils/maybe/maybe_enumerable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ranges>
#include <string>
#include <vector>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Collect;
using Testing::Numbers;
using Testing::Some;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The maybes 1, Nothing, 3, counting how many elements are read.
auto CountedMaybes(int& reads) {
  // Static because the returned view refers to the vector without owning it; a local one would be
  // gone before the walk. The caller's counter is held by reference too and must outlive the view.
  static const std::vector<Maybe<int>> maybes{Some(1), Maybe<int>(), Some(3)};
  return maybes | std::views::transform([&reads](const Maybe<int>& m) {
           ++reads;
           return m;
         });
}

// The helper's counter holds the last number read. With the condition x >= 3 it ends at 3, so
// nothing beyond the match was touched.
TEST(MaybeEnumerableTest, FirstMaybeStopsAtTheFirstMatch) {
  int furthest = -1;
  EXPECT_EQ(MaybeEnumerable::FirstMaybe(Numbers(furthest)), Some(0));
  EXPECT_EQ(furthest, 0);
  EXPECT_EQ(MaybeEnumerable::FirstMaybe(Numbers(furthest), [](int x) { return x >= 3; }), Some(3));
  EXPECT_EQ(furthest, 3);
  EXPECT_FALSE(MaybeEnumerable::FirstMaybe(std::vector<int>(), [](int) { return true; }).HasValue());
}

// The first match settles the answer even when it is null; the search does not move on to the live
// pointer.
TEST(MaybeEnumerableTest, FirstMaybeOfANullFirstMatchIsNothing) {
  const std::vector<std::shared_ptr<int>> items{nullptr, std::make_shared<int>(1)};
  EXPECT_FALSE(MaybeEnumerable::FirstMaybe(items).HasValue());
  EXPECT_FALSE(MaybeEnumerable::FirstMaybe(items, [](const auto&) { return true; }).HasValue());
}

TEST(MaybeEnumerableTest, SingleMaybeNeedsExactlyOneMatchAndStopsAtASecond) {
  int furthest = -1;
  // 2 matches first, but 5 matches as well, which rules out a single answer, so reading ends
  // there.
  EXPECT_FALSE(MaybeEnumerable::SingleMaybe(Numbers(furthest), [](int x) { return x == 2 || x == 5; }).HasValue());
  EXPECT_EQ(furthest, 5);
  EXPECT_EQ(MaybeEnumerable::SingleMaybe(Numbers(furthest, 10), [](int x) { return x == 7; }), Some(7));
  EXPECT_FALSE(MaybeEnumerable::SingleMaybe(Numbers(furthest, 10), [](int x) { return x > 20; }).HasValue());
  EXPECT_EQ(MaybeEnumerable::SingleMaybe(std::vector<int>{4}), Some(4));
  EXPECT_FALSE(MaybeEnumerable::SingleMaybe(std::vector<int>{4, 5}).HasValue());
}

TEST(MaybeEnumerableTest, LastMaybeWalksEverythingForTheLastMatch) {
  int furthest = -1;
  // Of 0 to 9, the matches are 0, 4 and 8. The counter reaches 9 because a later match can only be
  // ruled out at the end.
  EXPECT_EQ(MaybeEnumerable::LastMaybe(Numbers(furthest, 10), [](int x) { return x % 4 == 0; }), Some(8));
  EXPECT_EQ(furthest, 9);
  EXPECT_EQ(MaybeEnumerable::LastMaybe(std::vector<int>{1, 2}), Some(2));
  EXPECT_FALSE(MaybeEnumerable::LastMaybe(std::vector<int>()).HasValue());
  // As with the first element, a null in last place gives Nothing instead of falling back to the
  // one before.
  const std::vector<std::shared_ptr<int>> lastNull{std::make_shared<int>(1), nullptr};
  EXPECT_FALSE(MaybeEnumerable::LastMaybe(lastNull).HasValue());
}

TEST(MaybeEnumerableTest, FromMaybeAnswersTheHeldSequenceOrAnEmptyOne) {
  EXPECT_THAT(MaybeEnumerable::FromMaybe(Some(std::vector<int>{1, 2})), ElementsAre(1, 2));
  EXPECT_THAT(MaybeEnumerable::FromMaybe(Maybe<std::vector<int>>()), IsEmpty());
}

// Nothing keeps its place in the output, and the function is not called for it: three elements,
// two calls.
TEST(MaybeEnumerableTest, SelectMapsEachMaybeLazily) {
  int calls = 0;
  const std::vector<Maybe<int>> maybes{Some(1), Maybe<int>(), Some(3)};
  auto selected = MaybeEnumerable::Select(maybes, [&calls](int x) {
    ++calls;
    return x * 2;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(Collect(selected), ElementsAre(Some(2), Maybe<int>(), Some(6)));
  EXPECT_EQ(calls, 2);
}

// The check for gaps reads all three elements at once, and walking the result reads them again,
// making six. The input must therefore allow a second walk, and its side effects happen twice.
TEST(MaybeEnumerableTest, WholeSequenceOfValuesNeedsEveryValueAndReadsTheInputAgainWhenWalked) {
  int reads = 0;
  const std::vector<Maybe<int>> full{Some(1), Some(2), Some(3)};
  auto counted = full | std::views::transform([&reads](const Maybe<int>& m) {
                   ++reads;
                   return m;
                 });
  const auto whole = MaybeEnumerable::WholeSequenceOfValues(counted);
  EXPECT_EQ(reads, 3);
  ASSERT_TRUE(whole.HasValue());
  EXPECT_THAT(Collect(whole.Value()), ElementsAre(1, 2, 3));
  EXPECT_EQ(reads, 6);

  int gapReads = 0;
  // The gap in the middle makes the whole answer Nothing rather than a shorter sequence.
  EXPECT_FALSE(MaybeEnumerable::WholeSequenceOfValues(CountedMaybes(gapReads)).HasValue());
}

// Here gaps are skipped instead of spoiling the result, so 1, Nothing, 3 gives two values, and the
// function runs for those two alone.
TEST(MaybeEnumerableTest, ValuesOfTheFilledMaybesAreTakenLazily) {
  int reads = 0;
  auto values = MaybeEnumerable::WhereValueExist(CountedMaybes(reads));
  EXPECT_EQ(reads, 0);
  EXPECT_THAT(Collect(values), ElementsAre(1, 3));

  int calls = 0;
  auto selected = MaybeEnumerable::SelectWhereValueExist(CountedMaybes(reads), [&calls](int x) {
    ++calls;
    return std::to_string(x);
  });
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(Collect(selected), ElementsAre("1", "3"));
  EXPECT_EQ(calls, 2);
}

TEST(MaybeEnumerableTest, AnyNothingStopsAtTheFirstNothing) {
  int reads = 0;
  EXPECT_TRUE(MaybeEnumerable::AnyNothing(CountedMaybes(reads)));
  // The 1 and the Nothing were read; the 3 after them was not.
  EXPECT_EQ(reads, 2);
  EXPECT_FALSE(MaybeEnumerable::AnyNothing(std::vector<Maybe<int>>{Some(1), Some(2)}));
  EXPECT_FALSE(MaybeEnumerable::AnyNothing(std::vector<Maybe<int>>()));
}

// Even numbers pass, odd ones fail, and 3 has no answer.
Maybe<bool> EvenUnlessThree(int x) { return x == 3 ? Maybe<bool>() : Some(x % 2 == 0); }

// A missing answer for one element voids the whole result, whereas a false one just drops that
// element. An empty input gives a filled maybe with an empty list, not Nothing.
TEST(MaybeEnumerableTest, WhereAllKeepsPassingElementsUnlessAnAnswerIsMissing) {
  EXPECT_THAT(MaybeEnumerable::WhereAll(std::vector<int>{4, 1, 2}, EvenUnlessThree).Value(), ElementsAre(4, 2));
  const auto none = MaybeEnumerable::WhereAll(std::vector<int>(), EvenUnlessThree);
  ASSERT_TRUE(none.HasValue());
  EXPECT_THAT(none.Value(), IsEmpty());

  int calls = 0;
  const auto counted = [&calls](int x) {
    ++calls;
    return EvenUnlessThree(x);
  };
  EXPECT_FALSE(MaybeEnumerable::WhereAll(std::vector<int>{1, 2, 3, 4}, counted).HasValue());
  // The elements 1, 2 and 3 were asked about; the missing answer for 3 ends the work before 4.
  EXPECT_EQ(calls, 3);
}

// Unlike WhereAll, a missing answer counts as false here: 3 is dropped and the walk goes on to 4.
TEST(MaybeEnumerableTest, WhereKeepsLazilyTheElementsWhoseAnswerHoldsTrue) {
  int calls = 0;
  const std::vector<int> items{1, 2, 3, 4};
  auto kept = MaybeEnumerable::Where(items, [&calls](int x) {
    ++calls;
    return EvenUnlessThree(x);
  });
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(Collect(kept), ElementsAre(2, 4));
}

// Either side may be the single maybe, and a Nothing adds no element. In the first case 2 leads,
// then 1 is added, the gap and the second 2 are skipped, 3 is new and the last 1 repeats, but the
// sequence lists only the elements expected at this point: see the expected 2, 1, 3.
TEST(MaybeEnumerableTest, UnionKeepsDistinctElementsInOrderOfFirstAppearance) {
  const struct {
    Sequence<int> actual;
    std::vector<int> expected;
  } cases[] = {
      {MaybeEnumerable::Union(Some(2), std::vector<Maybe<int>>{Some(1), Maybe<int>(), Some(2), Some(3), Some(1)}),
       {2, 1, 3}},
      {MaybeEnumerable::Union(Maybe<int>(), std::vector<Maybe<int>>{Some(1), Some(1)}), {1}},
      {MaybeEnumerable::Union(Some(2), std::vector<int>{3, 2, 3}), {2, 3}},
      {MaybeEnumerable::Union(Maybe<int>(), std::vector<int>()), {}},
      {MaybeEnumerable::Union(std::vector<int>{3, 1, 3}, Some(1)), {3, 1}},
      {MaybeEnumerable::Union(std::vector<int>{3, 1}, Some(4)), {3, 1, 4}},
      {MaybeEnumerable::Union(std::vector<int>{3}, Maybe<int>()), {3}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Collect(cases[i].actual), cases[i].expected) << "case " << i;
    // A second walk must give the same elements, so what was seen in the first may not carry over
    // and suppress them.
    EXPECT_EQ(Collect(cases[i].actual), cases[i].expected) << "second walk of case " << i;
  }
  EXPECT_THAT(Collect(MaybeEnumerable::Union(std::vector<std::string>{"a", "b", "a"}, Some(std::string("c")))),
              ElementsAre("a", "b", "c"));
}

// Building the union reads nothing, and moving to the second element reads just 0 and 1, so a long
// input costs no more than the part that is used.
TEST(MaybeEnumerableTest, UnionReadsItsInputOnlyAsFarAsItIsWalked) {
  int furthest = -1;
  const auto joined = MaybeEnumerable::Union(Numbers(furthest), Some(5));
  EXPECT_EQ(furthest, -1);
  auto it = joined.begin();
  ++it;
  EXPECT_EQ(*it, 1);
  EXPECT_EQ(furthest, 1);
}

}  // namespace
}  // namespace Orvane::Utils
