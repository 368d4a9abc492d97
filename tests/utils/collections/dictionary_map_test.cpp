/*
 * Pins how the string-keyed Map behaves as a mutable dictionary: how it is built, read, changed
 * and walked. Get and Remove answer a Maybe, in which an absent key and a stored null look alike,
 * while the indexer raises for an absent key. Keys and a map made by ToMap share the underlying
 * entries, so later changes show through them. A walk of the keys that is already under way
 * refuses to go on after a change.
 */
#include "src/utils/collections/dictionary_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/system/exceptions.h"
#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Collect;
using Testing::Some;
using ::testing::UnorderedElementsAre;
using Numbers = Map<std::string, int>;
using Pointers = Map<std::string, std::shared_ptr<int>>;

TEST(DictionaryMapTest, EmptyMapHasNoEntries) {
  const auto map = Numbers::Empty();
  EXPECT_TRUE(map->IsEmpty());
  EXPECT_EQ(map->Size(), 0);
  EXPECT_FALSE(map->ContainsKey("a"));
  EXPECT_FALSE(map->Get("a").HasValue());
  EXPECT_TRUE(Collect(map->Keys()).empty());
}

TEST(DictionaryMapTest, OfPutsEntriesInOrderSoALaterEqualKeyWins) {
  const auto map = Numbers::Of({Numbers::Entry::Create("a", 1), Numbers::Entry::Create("a", 2)});
  EXPECT_EQ(map->Size(), 1);
  EXPECT_EQ(map->Get("a"), Some(2));

  // The second form takes an array of entries; the check ignores order because the map promises
  // none here.
  const Numbers::Entry entries[] = {{"x", 1}, {"y", 2}};
  EXPECT_THAT(Collect(Numbers::Of(entries)->Keys()), UnorderedElementsAre("x", "y"));
}

// Covers writes through Put and through the non-const indexer, whose result can be assigned to,
// copied from another entry or converted to int. Three keys remain because the second Put of "a"
// replaces 1 with 3.
TEST(DictionaryMapTest, PutAddsOrReplaces) {
  const auto map = Numbers::Empty();
  map->Put("a", 1);
  map->Put("a", 3);
  (*map)["b"] = 4;
  (*map)["c"] = (*map)["b"];
  EXPECT_EQ(map->Size(), 3);
  EXPECT_EQ(map->Get("a"), Some(3));
  EXPECT_EQ(std::as_const(*map)["c"], 4);
  const int read = (*map)["b"];
  EXPECT_EQ(read, 4);
}

// ContainsKey or the const indexer is needed to tell a stored null from a missing key.
TEST(DictionaryMapTest, GetOfAStoredNullIsNothingThoughTheKeyIsPresent) {
  const auto map = Pointers::Of({{"null", nullptr}});
  EXPECT_TRUE(map->ContainsKey("null"));
  EXPECT_FALSE(map->Get("null").HasValue());
  EXPECT_EQ(std::as_const(*map)["null"], nullptr);
}

TEST(DictionaryMapTest, IndexerReadOfAnAbsentKeyRaisesKeyNotFound) {
  const auto map = Numbers::Of({{"a", 1}});
  // Caught by hand rather than with EXPECT_THROW, since the message must name the key.
  try {
    (void)std::as_const(*map)["absent"];
    FAIL() << "no error raised";
  } catch (const Engine::KeyNotFoundException& error) {
    EXPECT_EQ(error.Message(), "The given key 'absent' was not present in the dictionary.");
  }
  // The non-const indexer can also be a target of assignment, so the cast to int is what asks for
  // a value here.
  EXPECT_THROW((void)static_cast<int>((*map)["absent"]), Engine::KeyNotFoundException);
}

TEST(DictionaryMapTest, RemoveAnswersTheRemovedValue) {
  const auto stored = std::make_shared<int>(1);
  const auto map = Pointers::Of({{"one", stored}, {"null", nullptr}});

  EXPECT_FALSE(map->Remove("absent").HasValue());
  EXPECT_EQ(map->Size(), 2);

  EXPECT_EQ(map->Remove("one"), Some(stored));
  EXPECT_FALSE(map->ContainsKey("one"));

  // The answer is Nothing because the value was null, yet the entry does go: the map is empty
  // afterwards.
  EXPECT_FALSE(map->Remove("null").HasValue());
  EXPECT_TRUE(map->IsEmpty());
}

TEST(DictionaryMapTest, ToMapSharesTheDictionary) {
  const auto dictionary = std::make_shared<std::unordered_map<std::string, int>>();
  const auto map = Numbers::ToMap(dictionary);
  dictionary->emplace("later", 5);
  map->Put("through map", 6);
  EXPECT_EQ(map->Get("later"), Some(5));
  EXPECT_EQ(dictionary->at("through map"), 6);
  EXPECT_THROW(Numbers::ToMap(nullptr), Engine::ArgumentException);
}

TEST(DictionaryMapTest, KeysIsALiveView) {
  const auto map = Numbers::Of({{"a", 1}});
  const auto keys = map->Keys();
  map->Put("b", 2);
  EXPECT_THAT(Collect(keys), UnorderedElementsAre("a", "b"));
}

TEST(DictionaryMapTest, ChangingTheMapWhileWalkingItsKeysRaises) {
  // Replacing the value of an existing key counts as a change just as adding or removing one does.
  const std::function<void(Numbers&)> changes[] = {
      [](Numbers& map) { map.Put("new", 9); },
      [](Numbers& map) { map.Put("a", 9); },
      [](Numbers& map) { map["b"] = 9; },
      [](Numbers& map) { map.Remove("c"); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    const auto map = Numbers::Of({{"a", 1}, {"b", 2}, {"c", 3}});
    const auto keys = map->Keys();
    auto walk = keys.begin();
    changes[i](*map);
    try {
      // The error comes from the step after the change, not from the change itself.
      ++walk;
      ADD_FAILURE() << "no error raised for change " << i;
    } catch (const Engine::InvalidOperationException& error) {
      EXPECT_EQ(error.Message(), "Collection was modified; enumeration operation may not execute.");
    }
  }
}

TEST(DictionaryMapTest, FailedChangesDoNotDisturbAWalk) {
  const auto map = Numbers::Of({{"a", 1}, {"b", 2}});
  int steps = 0;
  for (const auto& key : map->Keys()) {
    // Removing an absent key changes nothing, so the walk still reaches both keys.
    map->Remove("absent");
    EXPECT_TRUE(map->Get(key).HasValue());
    ++steps;
  }
  EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace Orvane::Utils
