/*
 * Checks the time-based streams against a frame clock that the tests move by hand. RunFrame takes
 * the absolute time in seconds, and what is due by then fires inside that call. The parameterised
 * cases go through Run, which labels events with their frame number, while the other tests choose
 * their own frame times to reach exact due times, disposal and reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/reactive/rx.h"
#include "tests/platform/reactive/recorder.h"

namespace {

using Ticks = Rx::Observable<std::int64_t>;

class TimeStreams : public testing::Test {
 protected:
  // The scheduler is one instance for the whole process, so a clock or timer left by one test
  // would reach into the next.
  void SetUp() override { scheduler.Reset(); }
  void TearDown() override { scheduler.Reset(); }

  // Subscribes, then runs frames 1..frames at 60 per second, writing each event as "f<frame>:<event>".
  std::string Run(const Ticks& stream, int frames) {
    std::string log;
    int frame = 0;
    // Reads frame by reference, so an event gets the number of the frame being run; one fired
    // during Subscribe would show as f0.
    const auto note = [&](const std::string& event) {
      log += (log.empty() ? "" : " ") + ("f" + std::to_string(frame) + ":" + event);
    };
    const auto subscription = stream.Subscribe([&](std::int64_t v) { note(std::to_string(v)); }, [&] { note("|"); });
    // The time is divided out of the frame number and not summed up, so frame 30 is exactly 0.5
    // and frame 60 exactly 1.0.
    for (frame = 1; frame <= frames; ++frame) scheduler.RunFrame(frame / 60.0);
    // The handlers refer to locals of this method, so a stream that is still running has to be
    // stopped before they go.
    subscription->Dispose();
    return log;
  }

  Rx::FrameScheduler& scheduler = Rx::FrameScheduler::Instance();
};

struct TimeCase {
  const char* name;
  // A function, so that the stream is built inside the test that runs it and not when the cases
  // are registered.
  std::function<Ticks()> make;
  const char* expected;  // over 120 frames
};

// TimeStreams already derives from testing::Test, so just the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class TimeMarbles : public TimeStreams, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimeMarbles, FireOnTheFrameClock) { EXPECT_EQ(Run(GetParam().make(), 120), GetParam().expected); }

// In the skip case the values 0 to 57 are dropped, so the first one through is 58, on frame 59.
// The repeated timer subscribes again on frame 30 and therefore fires next at 30 + 30 = 60.
INSTANTIATE_TEST_SUITE_P(
    Time, TimeMarbles,
    testing::Values(
        TimeCase{"TimerOneSecond", [] { return Rx::Timer(1.0); }, "f60:0 f60:|"},
        TimeCase{"TimerZeroFiresOnTheFirstFrame", [] { return Rx::Timer(0); }, "f1:0 f1:|"},
        TimeCase{"TimerNaNNeverFires", [] { return Rx::Timer(std::numeric_limits<double>::quiet_NaN()); }, ""},
        TimeCase{"Interval", [] { return Rx::Interval(0.5) | Rx::Take(3); }, "f30:0 f60:1 f90:2 f90:|"},
        TimeCase{"EveryUpdateCountsFramesSinceSubscription", [] { return Rx::EveryUpdate() | Rx::Take(3); },
                 "f1:0 f2:1 f3:2 f3:|"},
        TimeCase{"EveryUpdateFirstAfterSkip", [] { return Rx::EveryUpdate() | Rx::Skip(58) | Rx::First(); },
                 "f59:58 f59:|"},
        TimeCase{"RepeatedTimerRestartsFromItsFrame", [] { return Rx::Timer(0.5) | Rx::Repeat() | Rx::Take(2); },
                 "f30:0 f60:0 f60:|"},
        TimeCase{"TimerThenEveryUpdate", [] { return Rx::Timer(1.0) | Rx::Concat(Rx::EveryUpdate() | Rx::Take(2)); },
                 "f60:0 f61:0 f62:1 f62:|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeStreams, TimerCountsFromTheFrameTimeAtSubscription) {
  // Puts the clock at 0.5 before subscribing, so the timer is due at 0.5 + 0.25 = 0.75. These
  // values are exact in binary, so the frame at 0.75 meets the due time without rounding.
  scheduler.RunFrame(0.5);
  std::string log;
  Rx::Timer(0.25).Subscribe([&](std::int64_t) { log += "fired "; });
  scheduler.RunFrame(0.74);
  EXPECT_EQ(log, "");
  scheduler.RunFrame(0.75);
  EXPECT_EQ(log, "fired ");
}

TEST_F(TimeStreams, IntervalDueTimesAreMultiplesOfThePeriod) {
  // Adding 0.1 a hundred thousand times overshoots 10000 by about 2e-8 s; the last tick is due at
  // exactly 10000 all the same.
  constexpr int Ticks = 100000;
  std::int64_t last = -1;
  const auto subscription = Rx::Interval(0.1).Subscribe([&](std::int64_t v) { last = v; });
  // Frame k is at k * 0.1, where value k - 1 is due. A due time that had drifted upwards would
  // miss the last frame and leave last below 99999.
  for (int k = 1; k <= Ticks; ++k) scheduler.RunFrame(k * 0.1);
  EXPECT_EQ(last, Ticks - 1);
  subscription->Dispose();
}

TEST_F(TimeStreams, DisposedStreamsStopFiring) {
  std::string log;
  const auto interval = Rx::Interval(0.1).Subscribe([&](std::int64_t v) { log += "i" + std::to_string(v) + " "; });
  const auto update = Rx::EveryUpdate().Subscribe([&](std::int64_t v) { log += "u" + std::to_string(v) + " "; });
  const auto timer = Rx::Timer(0.3).Subscribe([&](std::int64_t) { log += "t "; });
  scheduler.RunFrame(0.1);
  interval->Dispose();
  update->Dispose();
  timer->Dispose();
  scheduler.RunFrame(0.2);
  // The timer would have been due at this frame had it not been disposed of.
  scheduler.RunFrame(0.3);
  EXPECT_EQ(log, "i0 u0 ");
}

TEST_F(TimeStreams, HandlerDisposingItsIntervalStopsIt) {
  int ticks = 0;
  // Declared ahead of the subscription because the handler uses it; the first tick comes in a
  // later frame, when it has been set.
  std::shared_ptr<Rx::IDisposable> subscription;
  subscription = Rx::Interval(0.1).Subscribe([&](std::int64_t) {
    ++ticks;
    subscription->Dispose();
  });
  for (int k = 1; k <= 5; ++k) scheduler.RunFrame(k * 0.1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimeStreams, ResetDropsRunningTimers) {
  std::string log;
  Rx::Timer(0.1).Subscribe([&](std::int64_t) { log += "timer "; });
  Rx::Interval(0.1).Subscribe([&](std::int64_t) { log += "interval "; });
  scheduler.Reset();
  // Well past both due times, so a surviving timer would show in the log.
  scheduler.RunFrame(1);
  EXPECT_EQ(log, "");
}

}  // namespace
