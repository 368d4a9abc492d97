/*
 * Checks what a replay subject gives a subscriber that arrives late: the buffered values, then the
 * end if there has been one, or else the live values. Two tests disturb a running replay, one by
 * pushing new values from inside the handler, the other by ending the stream halfway.
 */
#include "platform/reactive/replay_subject.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/reactive/operators/do.h"
#include "platform/reactive/operators/take.h"
#include "tests/platform/reactive/recorder.h"

namespace {

using ReactiveTesting::Failure;
using ReactiveTesting::Recorder;

struct ReplayCase {
  const char* name;
  // Without a value the default constructor is used and everything is kept; 0 is a real size that
  // keeps nothing.
  std::optional<std::size_t> bufferSize;
  const char* expected;  // for a subscriber that comes after 1 2 3, then sees 4
};

class Replay : public testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, LateSubscriberGetsTheBufferThenLiveValues) {
  const auto& param = GetParam();
  const auto subject = param.bufferSize ? Rx::ReplaySubject<int>(*param.bufferSize) : Rx::ReplaySubject<int>();
  for (int v = 1; v <= 3; ++v) subject.OnNext(v);
  Recorder<int> output;
  subject.Subscribe(output.Observer());
  subject.OnNext(4);
  EXPECT_EQ(output.Marbles(), param.expected);
}

INSTANTIATE_TEST_SUITE_P(ReplaySubject, Replay,
                         testing::Values(ReplayCase{"Unbounded", std::nullopt, "1 2 3 4"},
                                         ReplayCase{"LastTwo", 2, "2 3 4"}, ReplayCase{"NoneKept", 0, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaySubject, ReplaysTheEndAfterTheValues) {
  Rx::ReplaySubject<int> completed;
  completed.OnNext(1);
  completed.OnCompleted();
  // Comes after the end, so it must not enter the buffer either.
  completed.OnNext(2);
  Rx::ReplaySubject<int> failed;
  failed.OnNext(1);
  failed.OnError(Failure("gone"));
  // The second round shows that replaying does not use up the buffer or the stored end.
  for (int round = 0; round < 2; ++round) {
    Recorder<int> a;
    Recorder<int> b;
    completed.Subscribe(a.Observer());
    failed.Subscribe(b.Observer());
    EXPECT_EQ(a.Marbles(), "1 |");
    EXPECT_EQ(b.Marbles(), "1 #gone");
  }
}

TEST(ReplaySubject, ValuesPushedDuringReplayFollowInOrder) {
  const Rx::ReplaySubject<int> subject(2);
  subject.OnNext(1);
  subject.OnNext(2);
  Recorder<int> output;
  subject.Subscribe([&, observer = output.Observer()](int v) {
    observer.OnNext(v);
    // Pushes on the first value only; otherwise each pushed value would push two more.
    if (v != 1) return;
    // Trims the buffer past the replay's position while the replay runs.
    subject.OnNext(10);
    subject.OnNext(11);
  });
  subject.OnNext(12);
  // The buffer holds two values. Pushing 10 and 11 while 1 is being replayed drops 1 and 2 from
  // it, so 2 is never delivered and the replay goes on with 10.
  EXPECT_EQ(output.Marbles(), "1 10 11 12");
}

TEST(ReplaySubject, ReplayStopsOnceALaterStepHasEnded) {
  Rx::ReplaySubject<int> subject;
  for (int v = 1; v <= 5; ++v) subject.OnNext(v);
  int replayed = 0;
  Recorder<int> output;
  (subject | Rx::Do([&](int) { ++replayed; }) | Rx::Take(2)).Subscribe(output.Observer());
  EXPECT_EQ(output.Marbles(), "1 2 |");
  // Do sits before Take and so counts what the replay sent into the chain: 2, not the 5 buffered
  // values.
  EXPECT_EQ(replayed, 2);
}

}  // namespace
