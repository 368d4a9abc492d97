/*
 * Checks the text form of new Guids and that they do not repeat.
 */
#include "platform/engine/system/guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace Engine {
namespace {

TEST(GuidTest, TextIsLowercaseHexInGroupsWithTheRandomVersionAndVariant) {
  // The fixed 4 is the version digit; the variant's top bits are 10, which leaves 8, 9, a or b.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int round = 0; round < 50; ++round) {
    const std::string text = Guid::NewGuid().ToString();
    EXPECT_TRUE(std::regex_match(text, form)) << text;
  }
}

TEST(GuidTest, EveryNewGuidDiffers) {
  std::set<std::string> seen;
  for (int round = 0; round < 1000; ++round) EXPECT_TRUE(seen.insert(Guid::NewGuid().ToString()).second);
}

}  // namespace
}  // namespace Engine
