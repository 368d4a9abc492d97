/*
 * Checks that a contract assertion throws its message only on a false condition, whether the
 * message is a text or a callable.
 */
#include "src/frame/container/contract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Orvane::Utils::Contract;
using Orvane::Utils::ContractAssertionException;

TEST(ContractTest, AssertRaisesItsMessageOnlyWhenTheConditionFails) {
  EXPECT_NO_THROW(Contract::Assert(true, "unused"));
  try {
    Contract::Assert(false, "The type IFoo is not set yet");
    // Reached only if nothing was thrown. Catching the base type shows that general engine
    // handlers see the exception too.
    ADD_FAILURE() << "no exception";
  } catch (const Engine::Exception& error) {
    EXPECT_NE(dynamic_cast<const ContractAssertionException*>(&error), nullptr);
    EXPECT_EQ(error.Message(), "The type IFoo is not set yet");
  }
}

TEST(ContractTest, ALazyMessageIsMadeOnlyOnFailure) {
  // Counts the calls: 0 after the passing assertion, 1 after the failing one.
  int made = 0;
  auto message = [&made] {
    ++made;
    return std::string("broken");
  };
  Contract::Assert(true, message);
  EXPECT_EQ(made, 0);
  EXPECT_THAT([&] { Contract::Assert(false, message); },
              ::testing::ThrowsMessage<ContractAssertionException>(::testing::StrEq("broken")));
  EXPECT_EQ(made, 1);
}

}  // namespace
