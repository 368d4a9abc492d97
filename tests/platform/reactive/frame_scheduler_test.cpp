/*
 * Checks the order and timing of work run by the frame scheduler: timers, callbacks for each frame
 * and actions posted to the main thread. Tests register work that writes words into a log, call
 * RunFrame with the time of the frame, and compare the log. The time passed is absolute, not a
 * step. Scheduler and dispatcher are shared by the whole program, so the fixture resets the
 * scheduler around each test, which empties the posted actions too.
 */
#include "platform/reactive/frame_scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/reactive/main_thread_dispatcher.h"

namespace {

class FrameSchedulerTest : public testing::Test {
 protected:
  void SetUp() override { scheduler.Reset(); }
  void TearDown() override { scheduler.Reset(); }

  // The trailing space separates the entries, so expected logs end in a space as well.
  std::shared_ptr<Rx::IDisposable> At(double due, const std::string& name) {
    return scheduler.ScheduleAt(due, [this, name] { log += name + " "; });
  }

  Rx::FrameScheduler& scheduler = Rx::FrameScheduler::Instance();
  std::string log;
};

// A timer is due when the frame time reaches its own, so those at 0.5 fire in the frame at exactly
// 0.5.
TEST_F(FrameSchedulerTest, FiresDueTimersEarliestFirstAndTiesInSchedulingOrder) {
  At(0.5, "a");
  At(0.2, "b");
  At(0.5, "c");
  At(0.2, "d");
  At(0.6, "late");
  scheduler.RunFrame(0.1);
  EXPECT_EQ(log, "");
  scheduler.RunFrame(0.5);
  EXPECT_EQ(log, "b d a c ");
  scheduler.RunFrame(0.6);
  EXPECT_EQ(log, "b d a c late ");
}

// The second timer is overdue the moment it is made, yet it waits; otherwise a timer that keeps
// scheduling itself at 0 would never let the frame end.
TEST_F(FrameSchedulerTest, TimerScheduledDuringAFrameWaitsForALaterFrame) {
  scheduler.ScheduleAt(0, [this] {
    log += "first ";
    At(0, "second");
  });
  scheduler.RunFrame(1);
  EXPECT_EQ(log, "first ");
  scheduler.RunFrame(1);
  EXPECT_EQ(log, "first second ");
}

TEST_F(FrameSchedulerTest, CancelledTimerDoesNotFireEvenWhenCancelledInTheSameFrame) {
  // Declared before the first timer because that timer's action reaches it by reference and it is
  // filled in later.
  std::shared_ptr<Rx::IDisposable> victim;
  scheduler.ScheduleAt(0.1, [&] {
    log += "killer ";
    victim->Dispose();
  });
  victim = At(0.2, "victim");
  At(0.3, "cancelled")->Dispose();
  scheduler.RunFrame(1);
  victim->Dispose();
  EXPECT_EQ(log, "killer ");
}

// NaN compares false with every number, so it would upset an ordering by due time if it were
// sorted in with the others.
TEST_F(FrameSchedulerTest, NaNDueTimeNeverFiresAndLeavesOthersInOrder) {
  At(0.2, "b");
  At(std::numeric_limits<double>::quiet_NaN(), "never");
  At(0.1, "a");
  scheduler.RunFrame(1e9);
  EXPECT_EQ(log, "a b ");
}

// Additions wait for the next frame, but a removal acts at once: "a" disposes "c" before its turn,
// so "c" does not run even in the first frame.
TEST_F(FrameSchedulerTest, FrameCallbacksRunInOrderAndChangesTakeEffectNextFrame) {
  std::shared_ptr<Rx::IDisposable> c;
  std::shared_ptr<Rx::IDisposable> added;
  std::shared_ptr<Rx::IDisposable> self;
  const auto a = scheduler.EveryFrame([&] {
    log += "a ";
    if (!added) added = scheduler.EveryFrame([&] { log += "added "; });
    if (c) c->Dispose();
  });
  self = scheduler.EveryFrame([&] {
    log += "self ";
    self->Dispose();
  });
  c = scheduler.EveryFrame([&] { log += "c "; });
  scheduler.RunFrame(0);
  EXPECT_EQ(log, "a self ");
  scheduler.RunFrame(0);
  EXPECT_EQ(log, "a self a added ");
  // These callbacks refer to local variables, so they are removed before the test returns.
  a->Dispose();
  added->Dispose();
}

TEST_F(FrameSchedulerTest, FrameRunsTimersThenCallbacksThenPostedActions) {
  // An action posted while the queue is being emptied stays for the next frame, which is why one
  // is pending after the first.
  Rx::MainThreadDispatcher::Post([&] {
    log += "posted ";
    Rx::MainThreadDispatcher::Post([&] { log += "posted-while-draining "; });
  });
  const auto callback = scheduler.EveryFrame([&] { log += "frame "; });
  // The returned handle is dropped and the timer fires all the same; the handle serves only to
  // cancel.
  scheduler.ScheduleAt(0, [&] {
    log += "timer ";
    // Added by this frame's work, so it starts with the next frame.
    scheduler.EveryFrame([&] { log += "new-frame "; });
  });
  scheduler.RunFrame(0);
  EXPECT_EQ(log, "timer frame posted ");
  EXPECT_EQ(Rx::MainThreadDispatcher::PendingCount(), 1u);
  scheduler.RunFrame(0);
  EXPECT_EQ(log, "timer frame posted frame new-frame posted-while-draining ");
  EXPECT_EQ(Rx::MainThreadDispatcher::PendingCount(), 0u);
}

// The throwing action has left the queue by then, so the second frame goes straight on to "c" and
// does not throw again.
TEST_F(FrameSchedulerTest, ThrowingPostedActionKeepsTheRestForTheNextFrame) {
  Rx::MainThreadDispatcher::Post([&] { log += "a "; });
  Rx::MainThreadDispatcher::Post([] { throw std::runtime_error("broken"); });
  Rx::MainThreadDispatcher::Post([&] { log += "c "; });
  EXPECT_THROW(scheduler.RunFrame(0), std::runtime_error);
  EXPECT_EQ(log, "a ");
  scheduler.RunFrame(0);
  EXPECT_EQ(log, "a c ");
}

// The clock moves before the timers run, so the timer due at 0.25 sees the frame's time of 0.5.
TEST_F(FrameSchedulerTest, NowFollowsTheFrames) {
  EXPECT_EQ(scheduler.Now(), 0);
  double seenByTimer = -1;
  scheduler.ScheduleAt(0.25, [&] { seenByTimer = scheduler.Now(); });
  scheduler.RunFrame(0.5);
  EXPECT_EQ(scheduler.Now(), 0.5);
  EXPECT_EQ(seenByTimer, 0.5);
}

TEST_F(FrameSchedulerTest, ResetDropsAllWorkAndRewindsTheClock) {
  const auto timer = At(0.1, "timer");
  scheduler.EveryFrame([&] { log += "frame "; });
  Rx::MainThreadDispatcher::Post([&] { log += "posted "; });
  scheduler.RunFrame(0.05);
  // The first frame has already written to the log, and only what runs after the reset is of
  // interest.
  log.clear();
  Rx::MainThreadDispatcher::Post([&] { log += "posted "; });
  scheduler.Reset();
  EXPECT_EQ(scheduler.Now(), 0);
  EXPECT_EQ(Rx::MainThreadDispatcher::PendingCount(), 0u);
  const auto fresh = At(0.1, "fresh");
  timer->Dispose();  // a cancellation from before the reset must not hit newer work
  scheduler.RunFrame(1);
  EXPECT_EQ(log, "fresh ");
}

}  // namespace
