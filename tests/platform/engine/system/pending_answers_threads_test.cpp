/*
 * Checks how WaitForDueAnswers treats answers that are settled, due later, stuck or dropped. The
 * long timeouts are upper bounds that a passing run does not use up.
 */
#include "platform/engine/system/pending_answers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace Engine {
namespace {

using namespace std::chrono_literals;

TEST(PendingAnswersTest, AFrameWaitsForAnAnswerThatIsDue) {
  std::atomic<bool> posted{false};
  auto pending = std::make_shared<PendingAnswer>(1.0);
  std::thread worker([pending, &posted] {
    std::this_thread::sleep_for(50ms);
    posted = true;
    pending->Settle();
  });
  // Leaves the worker's copy as the sole owner. Since posted is set before Settle, a successful
  // wait implies it is true.
  pending.reset();
  EXPECT_TRUE(WaitForDueAnswers(1.0, 5s));
  EXPECT_TRUE(posted);
  worker.join();
}

TEST(PendingAnswersTest, AnAnswerDueLaterDoesNotHoldAFrameUp) {
  PendingAnswer later(10.0);
  EXPECT_TRUE(WaitForDueAnswers(9.5, 5s));
  later.Settle();
  // Settling twice must do no harm.
  later.Settle();
}

TEST(PendingAnswersTest, GivesUpOnAStuckAnswerOnce) {
  auto stuck = std::make_unique<PendingAnswer>(2.0);
  // An answer due exactly at the frame's time counts as due.
  EXPECT_FALSE(WaitForDueAnswers(2.0, 20ms));
  EXPECT_TRUE(WaitForDueAnswers(3.0, 5s)) << "the given-up answer is not waited for again";
  stuck.reset();
}

TEST(PendingAnswersTest, AnAnswerDroppedByItsWorkerIsSettled) {
  std::thread worker([pending = std::make_unique<PendingAnswer>(4.0)]() mutable {
    std::this_thread::sleep_for(20ms);
    pending.reset();  // as when the worker fails before posting
  });
  EXPECT_TRUE(WaitForDueAnswers(4.0, 5s));
  worker.join();
}

}  // namespace
}  // namespace Engine
