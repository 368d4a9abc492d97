/*
 * Checks the bridge between conditions and maybes: Then makes a maybe from a plain bool, and
 * DoWhenTrue runs an action depending on a Maybe<bool>, with Nothing treated like false.
 */
#include "src/utils/maybe/maybe_boolean.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

TEST(MaybeBooleanTest, ThenFillsOnlyWhenTheConditionHolds) {
  EXPECT_EQ(MaybeBoolean::Then(true, 3), Some(3));
  EXPECT_FALSE(MaybeBoolean::Then(false, 3).HasValue());
  // A true condition does not force a filled result: a null value still gives Nothing.
  EXPECT_FALSE(MaybeBoolean::Then(true, std::shared_ptr<int>()).HasValue());
}

// A callable is taken as a factory, and its cost or side effects are spared when the condition is
// false.
TEST(MaybeBooleanTest, ThenCallsTheFactoryOnlyWhenTheConditionHolds) {
  int calls = 0;
  const auto make = [&calls] {
    ++calls;
    return std::string("made");
  };
  EXPECT_FALSE(MaybeBoolean::Then(false, make).HasValue());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(MaybeBoolean::Then(true, make), Some(std::string("made")));
  EXPECT_EQ(calls, 1);
}

TEST(MaybeBooleanTest, DoWhenTrueRunsOnlyForAHeldTrue) {
  // Both overloads write to one log. A held true runs the action twice; otherwise the overload
  // without an else branch adds nothing, leaving a single "else;".
  const struct {
    Maybe<bool> m;
    std::string expected;
  } cases[] = {
      {Some(true), "fn;fn;"},
      {Some(false), "else;"},
      {Maybe<bool>(), "else;"},
  };
  for (const auto& c : cases) {
    std::string log;
    MaybeBoolean::DoWhenTrue(c.m, [&log] { log += "fn;"; });
    MaybeBoolean::DoWhenTrue(c.m, [&log] { log += "fn;"; }, [&log] { log += "else;"; });
    EXPECT_EQ(log, c.expected) << c.m.ToString();
  }
}

}  // namespace
}  // namespace Orvane::Utils
