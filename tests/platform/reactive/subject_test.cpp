/*
 * Checks who receives what from a subject: the order of delivery, what late subscribers see, and
 * what happens when subscribers come or go in the middle of an emission. Values are pushed
 * straight into the subject and delivered within the call, so the results are compared right after
 * it. Recorders write a sequence as text, with "|" for completion and "#" before an error's
 * message.
 */
#include "platform/reactive/subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/platform/reactive/recorder.h"

namespace {

using ReactiveTesting::Failure;
using ReactiveTesting::Recorder;

TEST(Subject, DeliversToEverySubscriberInOrderOfSubscription) {
  Rx::Subject<int> subject;
  std::string log;
  subject.Subscribe([&](int v) { log += "a" + std::to_string(v) + " "; });
  // Subscribing through the observable view must join the same list as subscribing directly,
  // behind the first subscriber.
  subject.AsObservable().Subscribe([&](int v) { log += "b" + std::to_string(v) + " "; });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(log, "a1 b1 a2 b2 ");
}

TEST(Subject, CopiesShareOneSubject) {
  Rx::Subject<int> subject;
  const Rx::Subject<int> copy = subject;
  Recorder<int> output;
  subject.Subscribe(output.Observer());
  copy.OnNext(4);
  copy.OnCompleted();
  // The end came in through the copy but closes the original too, so 5 is dropped.
  subject.OnNext(5);
  EXPECT_EQ(output.Marbles(), "4 |");
}

struct LateCase {
  const char* name;
  const char* before;  // fed before the late subscriber comes
  const char* expected;
};

class LateSubscriber : public testing::TestWithParam<LateCase> {};

TEST_P(LateSubscriber, SeesOnlyWhatFollowsOrTheEnd) {
  Rx::Subject<int> subject;
  for (const auto& token : ReactiveTesting::Tokens(GetParam().before)) ReactiveTesting::Feed(subject, token);
  Recorder<int> output;
  subject.Subscribe(output.Observer());
  // Fed in all four cases, but just the running subject passes it on. After "1 |" the late
  // subscriber gets "|" alone: neither the earlier 1 nor this 9.
  ReactiveTesting::Feed(subject, "9");
  EXPECT_EQ(output.Marbles(), GetParam().expected);
  // A subscriber that was told of the end must not be kept in the subject's list.
  EXPECT_FALSE(output.Terminated() && subject.HasObservers());
}

INSTANTIATE_TEST_SUITE_P(Subject, LateSubscriber,
                         testing::Values(LateCase{"Running", "1 2", "9"}, LateCase{"Completed", "1 |", "|"},
                                         LateCase{"Failed", "1 #gone", "#gone"},
                                         LateCase{"CompletedThenFailed", "| #ignored", "|"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Subject, SubscriberAddedDuringEmissionWaitsForTheNextValue) {
  Rx::Subject<int> subject;
  Recorder<int> late;
  std::shared_ptr<Rx::IDisposable> lateSubscription;
  subject.Subscribe([&](int) {
    // The check keeps the second value from adding another subscriber. The late one joins while 1
    // is being delivered and must not get it, so its record starts at 2.
    if (!lateSubscription) lateSubscription = subject.Subscribe(late.Observer());
  });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(late.Marbles(), "2");
}

TEST(Subject, SubscriberDisposedDuringEmissionGetsNothingMore) {
  Rx::Subject<int> subject;
  Recorder<int> second;
  std::shared_ptr<Rx::IDisposable> secondSubscription;
  subject.Subscribe([&](int v) {
    // The first subscriber is served before the second, so the disposal happens while 2 is still
    // on its way. The second must miss that same 2, not just the 3 after it.
    if (v == 2) secondSubscription->Dispose();
  });
  secondSubscription = subject.Subscribe(second.Observer());
  subject.OnNext(1);
  subject.OnNext(2);
  subject.OnNext(3);
  EXPECT_EQ(second.Marbles(), "1");
}

TEST(Subject, DisposalRemovesTheSubscriber) {
  Rx::Subject<int> subject;
  const auto a = subject.Subscribe([](int) {});
  const auto b = subject.Subscribe([](int) {});
  a->Dispose();
  EXPECT_TRUE(subject.HasObservers());
  b->Dispose();
  EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, ErrorReachesEverySubscriber) {
  Rx::Subject<int> subject;
  Recorder<int> a;
  Recorder<int> b;
  subject.Subscribe(a.Observer());
  subject.Subscribe(b.Observer());
  subject.OnError(Failure("broken"));
  // The error has ended the subject, so this value leaves both records unchanged.
  subject.OnNext(1);
  EXPECT_EQ(a.Marbles(), "#broken");
  EXPECT_EQ(b.Marbles(), "#broken");
  EXPECT_FALSE(subject.HasObservers());
}

}  // namespace
