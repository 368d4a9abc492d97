/*
 * Checks the operators that join streams: Concat, Repeat and Zip. Several sources count their
 * subscriptions in a shared int, so a test can tell when and how often a source was started as
 * well as what came out. Those sources complete inside the subscribe call, so a faulty Repeat
 * could loop for ever; passing a cap on the count makes them throw instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reactive/rx.h"
#include "tests/platform/reactive/recorder.h"

namespace {

using ReactiveTesting::Failure;
using ReactiveTesting::Recorder;

// A source that emits `values` and completes on each subscription, refusing to be subscribed more
// than `limit` times so that a runaway repetition fails instead of hanging.
Rx::Observable<int> Counted(std::shared_ptr<int> subscriptions, std::vector<int> values, int limit = 1000) {
  // Captures by copy because the callback outlives this call; the copied pointer still leads to
  // the caller's counter.
  return Rx::Create<int>([=](const Rx::Observer<int>& o) {
    if (++*subscriptions > limit) throw std::runtime_error("kept resubscribing");
    for (int v : values) o.OnNext(v);
    o.OnCompleted();
    return Rx::Disposable::Empty();
  });
}

TEST(Concat, RunsSourcesOneAfterAnother) {
  Recorder<int> output;
  // The empty source in the middle must be passed over without ending the whole.
  Rx::Concat(std::vector<Rx::Observable<int>>{Rx::Return(1), Rx::Empty<int>(), Rx::Range(2, 2)})
      .Subscribe(output.Observer());
  EXPECT_EQ(output.Marbles(), "1 2 3 |");
}

TEST(Concat, SubscribesToTheNextOnlyWhenThePreviousCompletes) {
  Rx::Subject<int> first;
  auto subscriptions = std::make_shared<int>(0);
  Recorder<int> output;
  (first | Rx::Concat(Counted(subscriptions, {7}))).Subscribe(output.Observer());
  first.OnNext(1);
  // Subscribing to the chain, and even a value from the first source, must not start the second
  // one.
  EXPECT_EQ(*subscriptions, 0);
  first.OnCompleted();
  EXPECT_EQ(*subscriptions, 1);
  EXPECT_EQ(output.Marbles(), "1 7 |");
}

TEST(Concat, DisposingEndsTheCurrentSource) {
  Rx::Subject<int> first;
  Rx::Subject<int> second;
  Recorder<int> output;
  const auto subscription = (first | Rx::Concat(second.AsObservable())).Subscribe(output.Observer());
  first.OnCompleted();
  second.OnNext(1);
  // By now the first source is done, so the handle has to reach the second source, which was
  // subscribed only later.
  subscription->Dispose();
  second.OnNext(2);
  EXPECT_EQ(output.Marbles(), "1");
  EXPECT_FALSE(second.HasObservers());
}

// One repetition to check. The expected number of subscriptions includes the empty pass that makes
// the guard stop.
struct RepeatCase {
  const char* name;
  std::vector<std::vector<int>> passes;  // what each subscription emits; the last one repeats for ever
  Rx::RepeatGuard guard;
  std::size_t take;
  const char* expected;
  int subscriptions;
};

class Repeating : public testing::TestWithParam<RepeatCase> {};

TEST_P(Repeating, ResubscribesAfterEachCompletion) {
  const auto& param = GetParam();
  auto subscriptions = std::make_shared<int>(0);
  const auto source = Rx::Create<int>([&param, subscriptions](const Rx::Observer<int>& o) {
    if (++*subscriptions > 1000) throw std::runtime_error("kept resubscribing");
    // Turns the 1-based subscription count into an index that stays on the last pass: with two
    // passes, counts 1, 2 and 3 give 0, 1 and 1. There must be at least one pass, or the
    // subtraction would wrap around.
    const auto pass = std::min<std::size_t>(static_cast<std::size_t>(*subscriptions), param.passes.size()) - 1;
    for (int v : param.passes[pass]) o.OnNext(v);
    o.OnCompleted();
    return Rx::Disposable::Empty();
  });
  Recorder<int> output;
  (source | Rx::Repeat(param.guard) | Rx::Take(param.take)).Subscribe(output.Observer());
  EXPECT_EQ(output.Marbles(), param.expected);
  EXPECT_EQ(*subscriptions, param.subscriptions);
}

// Taking five values from passes of 1 2 needs a third pass, cut off after its first value, hence
// three subscriptions. With the guard, passes 1 2 and then nothing end after the second
// subscription.
INSTANTIATE_TEST_SUITE_P(
    Repeat, Repeating,
    testing::Values(
        RepeatCase{"UntilTakeIsSatisfied", {{1, 2}}, Rx::RepeatGuard::None, 5, "1 2 1 2 1 |", 3},
        RepeatCase{"GuardStopsAfterAnEmptyPass", {{1, 2}, {}}, Rx::RepeatGuard::StopOnEmptyPass, 10, "1 2 |", 2},
        RepeatCase{"GuardOnAnEmptySource", {{}}, Rx::RepeatGuard::StopOnEmptyPass, 10, "|", 1},
        RepeatCase{
            "GuardKeepsGoingWhilePassesEmit", {{1}, {2}, {3}, {}}, Rx::RepeatGuard::StopOnEmptyPass, 10, "1 2 3 |", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Repeat, StopsWhenALaterStepEndsDuringAPass) {
  auto subscriptions = std::make_shared<int>(0);
  Recorder<int> output;
  (Counted(subscriptions, {1}) | Rx::Repeat() | Rx::Select([](int v) { return v + 1; }) | Rx::Take(3))
      .Subscribe(output.Observer());
  EXPECT_EQ(output.Marbles(), "2 2 2 |");
  // A fourth subscription would mean that Repeat carried on after Take had ended the stream.
  EXPECT_EQ(*subscriptions, 3);
}

TEST(Repeat, LongRunOfInstantPassesDoesNotDeepenTheStack) {
  // Each pass completes within its own subscribe call, so restarting by recursion would nest this
  // many calls. It is also the cap of the source, which therefore throws if Repeat runs one pass
  // too many.
  constexpr int kPasses = 100000;
  auto subscriptions = std::make_shared<int>(0);
  int values = 0;
  (Counted(subscriptions, {1}, kPasses) | Rx::Repeat() | Rx::Take(kPasses)).Subscribe([&](int) { ++values; });
  EXPECT_EQ(values, kPasses);
}

TEST(Repeat, ErrorEndsTheRepetition) {
  auto subscriptions = std::make_shared<int>(0);
  Recorder<int> output;
  (Counted(subscriptions, {1}) | Rx::Concat(Rx::Throw<int>(Failure("stop"))) | Rx::Repeat())
      .Subscribe(output.Observer());
  // The 1 arrives, then Concat moves on to the failing source. Repeat restarts on completion only,
  // so the error passes through after a single subscription.
  EXPECT_EQ(output.Marbles(), "1 #stop");
  EXPECT_EQ(*subscriptions, 1);
}

TEST(Zip, MatchesValuesInArrivalOrderAndEndsWhenASideRunsDry) {
  Rx::Subject<int> left;
  Rx::Subject<int> right;
  Recorder<std::pair<int, int>> output;
  (left | Rx::Zip(right.AsObservable())).Subscribe(output.Observer());
  left.OnNext(1);
  left.OnNext(2);
  right.OnNext(10);
  left.OnNext(3);
  left.OnCompleted();  // 2 and 3 still wait for partners
  right.OnNext(20);
  // The left side has completed, but its queued values can still be paired, so the stream has to
  // stay open.
  EXPECT_FALSE(output.Terminated());
  right.OnNext(30);
  EXPECT_EQ(output.Marbles(), "(1,10) (2,20) (3,30) |");
  // The third pair used up the last left value, so the stream ends at once and leaves the right
  // side, which has not completed itself.
  EXPECT_FALSE(right.HasObservers());
}

}  // namespace
