/*
 * Checks the operations that run an action depending on whether a Maybe has a value, then hand the
 * same Maybe back.
 */
#include "src/utils/maybe/maybe_side_effects.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

TEST(MaybeSideEffectsTest, EachActionRunsOnItsBranchAndTheMaybeComesBackUnchanged) {
  const struct {
    Maybe<int> m;
    std::string expected;
  } cases[] = {
      {Some(4), "do 4;match 4;"},
      {Maybe<int>(), "else;absent;"},
  };
  for (const auto& c : cases) {
    std::string log;
    // These helpers build labelled actions that append to one shared log, so a single string shows
    // which actions ran and in what order.
    const auto value = [&log](const char* what) {
      return [&log, what](int x) { log += std::string(what) + " " + std::to_string(x) + ";"; };
    };
    const auto plain = [&log](const char* what) { return [&log, what] { log += std::string(what) + ";"; }; };

    EXPECT_EQ(MaybeSideEffects::Do(c.m, value("do")), c.m);
    EXPECT_EQ(MaybeSideEffects::Match(c.m, value("match"), plain("else")), c.m);
    EXPECT_EQ(MaybeSideEffects::DoWhenAbsent(c.m, plain("absent")), c.m);
    // For 4, Do and Match each log the value and DoWhenAbsent stays silent; for Nothing, Do is the
    // silent one.
    EXPECT_EQ(log, c.expected);
  }
}

}  // namespace
}  // namespace Orvane::Utils
