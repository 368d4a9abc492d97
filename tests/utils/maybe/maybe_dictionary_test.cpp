/*
 * Checks that Lookup works on both hashed and ordered standard maps and folds an absent key and a
 * stored null into the same Nothing, so its callers need no separate null check.
 */
#include "src/utils/maybe/maybe_dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

TEST(MaybeDictionaryTest, LookupAnswersPresentNonNullValues) {
  const auto stored = std::make_shared<int>(1);
  const std::unordered_map<std::string, std::shared_ptr<int>> dictionary{{"one", stored}, {"null", nullptr}};
  EXPECT_EQ(MaybeDictionary::Lookup(dictionary, "one"), Some(stored));
  EXPECT_FALSE(MaybeDictionary::Lookup(dictionary, "null").HasValue());
  EXPECT_FALSE(MaybeDictionary::Lookup(dictionary, "absent").HasValue());

  // A stored 0 is a value, not a missing entry.
  const std::map<int, int> ordered{{1, 0}};
  EXPECT_EQ(MaybeDictionary::Lookup(ordered, 1), Some(0));
}

}  // namespace
}  // namespace Orvane::Utils
