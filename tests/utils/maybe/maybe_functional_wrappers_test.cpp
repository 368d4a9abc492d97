/*
 * Checks the two adapters that turn ordinary callables into ones answering a Maybe. Wrap takes a
 * function that reports success as a bool and fills an out parameter, while Catcher takes one that
 * may throw. In both, a null result ends up as Nothing.
 */
#include "src/utils/maybe/maybe_functional_wrappers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/system/exceptions.h"
#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

// Derived from the caught type, so the Catcher test can show that subclasses are caught too.
struct NarrowCastError : Engine::InvalidCastException {
  NarrowCastError() : Engine::InvalidCastException("narrow") {}
};

TEST(MaybeFunctionalWrappersTest, WrapTurnsATryFunctionIntoAMaybeFunction) {
  const auto parse = MaybeFunctionalWrappers::Wrap<std::string, std::shared_ptr<int>>(
      [](const std::string& key, std::shared_ptr<int>& val) {
        if (key == "missing") return false;
        // For "null" the function reports success yet leaves val untouched, so success alone does
        // not give a value.
        if (key != "null") val = std::make_shared<int>(static_cast<int>(key.size()));
        return true;
      });
  EXPECT_EQ(*parse("four").Value(), 4);
  EXPECT_FALSE(parse("missing").HasValue());
  EXPECT_FALSE(parse("null").HasValue());
}

TEST(MaybeFunctionalWrappersTest, CatcherTurnsTheChosenErrorIntoNothingAndLetsOthersThrough) {
  // Inputs 1 and 2 throw the chosen type or a subclass and become Nothing; 3 and 4 throw unrelated
  // types, which must reach the caller.
  const auto risky = MaybeFunctionalWrappers::Catcher<int, int, Engine::InvalidCastException>([](int x) -> int {
    if (x == 1) throw Engine::InvalidCastException("cast");
    if (x == 2) throw NarrowCastError();
    if (x == 3) throw Engine::ArgumentException("other", "x");
    if (x == 4) throw std::runtime_error("plain");
    return x * 10;
  });
  EXPECT_EQ(risky(5), Some(50));
  EXPECT_FALSE(risky(1).HasValue());
  EXPECT_FALSE(risky(2).HasValue());
  EXPECT_THROW(risky(3), Engine::ArgumentException);
  EXPECT_THROW(risky(4), std::runtime_error);
}

TEST(MaybeFunctionalWrappersTest, CatcherRefusesANullResult) {
  const auto null = MaybeFunctionalWrappers::Catcher<int, std::shared_ptr<int>, Engine::InvalidCastException>(
      [](int) { return std::shared_ptr<int>(); });
  EXPECT_FALSE(null(0).HasValue());
}

}  // namespace
}  // namespace Orvane::Utils
