/*
 * Checks the ways of leaving a Maybe for a plain value. OrElse accepts a ready fallback, a
 * function producing one, or a function producing an exception to throw, and the functions run
 * only when the value is absent. The other operations fall back to the element type's default or
 * to a given text.
 */
#include "src/utils/maybe/maybe_returns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/system/exceptions.h"
#include "tests/utils/utils_test_support.h"

namespace Orvane::Utils {
namespace {

using Testing::Some;

TEST(MaybeReturnsTest, OrElseAnswersTheValueOrTheFallback) {
  EXPECT_EQ(MaybeReturns::OrElse(Some(1), 5), 1);
  EXPECT_EQ(MaybeReturns::OrElse(Maybe<int>(), 5), 5);
  // The literal is a char array, so the fallback must convert to the element type.
  EXPECT_EQ(MaybeReturns::OrElse(Maybe<std::string>(), "fallback"), "fallback");
}

TEST(MaybeReturnsTest, OrElseCallsTheFallbackOnlyWhenNeeded) {
  int calls = 0;
  const auto fallback = [&calls] {
    ++calls;
    return 5;
  };
  EXPECT_EQ(MaybeReturns::OrElse(Some(1), fallback), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(MaybeReturns::OrElse(Maybe<int>(), fallback), 5);
  EXPECT_EQ(calls, 1);
}

TEST(MaybeReturnsTest, OrElseRaisesTheFactorysErrorForNothing) {
  int calls = 0;
  const auto error = [&calls] {
    ++calls;
    // The exception is returned, not thrown, here; OrElse does the throwing.
    return Engine::KeyNotFoundException("missing");
  };
  EXPECT_EQ(MaybeReturns::OrElse(Some(1), error), 1);
  EXPECT_EQ(calls, 0);
  // Caught by hand instead of with EXPECT_THROW so that the message can be compared too.
  try {
    MaybeReturns::OrElse(Maybe<int>(), error);
    FAIL() << "no error raised";
  } catch (const Engine::KeyNotFoundException& raised) {
    EXPECT_EQ(raised.Message(), "missing");
  }
}

TEST(MaybeReturnsTest, OrElseDefaultAnswersTheElementTypesDefault) {
  EXPECT_EQ(MaybeReturns::OrElseDefault(Some(3)), 3);
  EXPECT_EQ(MaybeReturns::OrElseDefault(Maybe<int>()), 0);
  EXPECT_EQ(MaybeReturns::OrElseDefault(Maybe<bool>()), false);
  EXPECT_EQ(MaybeReturns::OrElseDefault(Maybe<std::shared_ptr<int>>()), nullptr);
}

TEST(MaybeReturnsTest, ReturnToStringAnswersTheValuesTextOrTheFallback) {
  EXPECT_EQ(MaybeReturns::ReturnToString(Some(1.5), "none"), "1.5");
  // A bool is written with a capital letter, unlike the 0 or 1 that C++ streams print by default.
  EXPECT_EQ(MaybeReturns::ReturnToString(Some(false), "none"), "False");
  EXPECT_EQ(MaybeReturns::ReturnToString(Maybe<double>(), "none"), "none");
}

}  // namespace
}  // namespace Orvane::Utils
