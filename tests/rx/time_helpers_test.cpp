/*
 * Drives timers, timelines, step-by-step derivatives and integrals, and stream adapters through
 * real subscriptions and checks what reaches the subscriber. Frame-based tests advance a
 * FrameStepper by hand, so the expected values follow from the frame length and the number of
 * frames run. A Recording gathers the values and the completion of one stream. The table of maths
 * cases feeds it from Values, which emits everything during subscription and so needs no frames,
 * while Subjects let a test choose when a value arrives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/rx/observable_ex.h"
#include "src/rx/rx_math.h"
#include "src/rx/time_factory.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Utils::RxUtils {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Pair = std::pair<float, float>;

template <typename T>
struct Recording {
  std::vector<T> values;
  bool completed = false;
  // Both callbacks capture this, so the Recording has to stay in place, neither moved nor
  // destroyed, while the stream can still emit. The returned handle may be dropped: the timer
  // tests do so and still receive later values.
  std::shared_ptr<Rx::IDisposable> Watch(const Rx::Observable<T>& stream) {
    return stream.Subscribe([this](const T& value) { values.push_back(value); }, [this] { completed = true; });
  }
};

// At 0.25 s a frame, a 1 s timer gives elapsed 0 on subscription, then 0.25, 0.5 and 0.75; the
// fourth frame reaches 1 and completes the stream without emitting a pair for it.
TEST(TimeFactoryTest, TimerEmitsElapsedTimeUntilItReachesTheEnd) {
  Testing::FrameStepper frames(0.25f);
  Recording<Pair> timer;
  timer.Watch(TimeFactory::Timer(1.0f));
  EXPECT_THAT(timer.values, ElementsAre(Pair{0.0f, 1.0f}));
  frames.Frames(3);
  EXPECT_FALSE(timer.completed);
  frames.Frames(1);
  EXPECT_THAT(timer.values, ElementsAre(Pair{0, 1}, Pair{0.25f, 1}, Pair{0.5f, 1}, Pair{0.75f, 1}));
  EXPECT_TRUE(timer.completed);
}

TEST(TimeFactoryTest, TimerOfNoTimeCompletesWithoutAValue) {
  Testing::FrameStepper frames(0.25f);
  Recording<Pair> timer;
  timer.Watch(TimeFactory::Timer(0.0f));
  EXPECT_THAT(timer.values, IsEmpty());
  EXPECT_TRUE(timer.completed);
}

// The two frames before subscription do not count, so the totals start at 0.5. An accumulated pair
// holds the frame's delta first and the running sum second: four frames of 0.5 s end at 2.0, while
// the disposed stream stops after three.
TEST(TimeFactoryTest, TimelinesStartCountingAtSubscriptionAndStopWhenDisposed) {
  Testing::FrameStepper frames(0.5f);
  frames.Frames(2);
  Recording<float> deltas;
  Recording<Pair> accumulated;
  auto deltaSubscription = deltas.Watch(TimeFactory::Timeline());
  accumulated.Watch(TimeFactory::AccumTimeline());
  frames.Frames(3);
  deltaSubscription->Dispose();
  frames.Frames(1);
  EXPECT_THAT(deltas.values, ElementsAre(0.5f, 0.5f, 0.5f));
  EXPECT_THAT(accumulated.values, ElementsAre(Pair{0.5f, 0.5f}, Pair{0.5f, 1.0f}, Pair{0.5f, 1.5f}, Pair{0.5f, 2.0f}));
}

Rx::Observable<float> Values(std::vector<float> values) {
  return Rx::Create<float>([values](const Rx::Observer<float>& observer) {
    for (float value : values) observer.OnNext(value);
    observer.OnCompleted();
    return Rx::Disposable::Empty();
  });
}

struct MathCase {
  std::string name;
  std::function<Rx::Observable<float>()> stream;
  std::vector<float> expected;
};

class RxMathTest : public ::testing::TestWithParam<MathCase> {};

// An increment of xs divided by its time step gives the derivative, and increments multiplied by
// their time steps add up to the integral. With times 0, 0.5, 2.5 the derivatives are 2/0.5 = 4
// and 4/2 = 2; with times 0, 1, 3 the integral runs 2*1 = 2, then 2 + 4*2 = 10. The first value
// has no predecessor, so n values give n - 1 results and a first delta of 100 has no effect.
TEST_P(RxMathTest, EmitsOneResultPerStep) {
  Recording<float> result;
  result.Watch(GetParam().stream());
  EXPECT_THAT(result.values, ElementsAreArray(GetParam().expected));
  EXPECT_TRUE(result.completed);
}

// xs = 0, 2, 6 has the increments 2 and 4.
INSTANTIATE_TEST_SUITE_P(
    Steps, RxMathTest,
    ::testing::Values(
        MathCase{"Derive", [] { return RxMath::Derive(Values({0, 2, 6}), Values({0, 1, 2})); }, {2, 4}},
        MathCase{"DeriveOverUnevenTimes", [] { return RxMath::Derive(Values({0, 2, 6}), Values({0, 0.5f, 2.5f})); }, {4, 2}},
        MathCase{"DeriveWithDelta", [] { return RxMath::DeriveWithDelta(Values({0, 2, 6}), 0.5f); }, {4, 8}},
        MathCase{"DeriveWithDeltasSkipsTheFirstDelta",
                 [] { return RxMath::DeriveWithDeltas(Values({0, 2, 6}), Values({100, 0.5f, 2})); }, {4, 2}},
        MathCase{"Integrate", [] { return RxMath::Integrate(Values({0, 2, 6}), Values({0, 1, 3})); }, {2, 10}},
        MathCase{"IntegrateWithDelta", [] { return RxMath::IntegrateWithDelta(Values({0, 2, 6}), 0.5f); }, {1, 3}},
        MathCase{"IntegrateWithDeltasSkipsTheFirstDelta",
                 [] { return RxMath::IntegrateWithDeltas(Values({0, 2, 6}), Values({100, 0.5f, 2})); }, {1, 9}},
        MathCase{"OneValueHasNoStep", [] { return RxMath::DeriveWithDelta(Values({3}), 1); }, {}}),
    [](const auto& info) { return info.param.name; });

// The three values arrive with no frame between them, so both steps use 0.25: the derivatives are
// 1/0.25 = 4 and 2/0.25 = 8, the integral 1*0.25 = 0.25 and then 0.25 + 2*0.25 = 0.75.
TEST(RxMathFrameDeltaTest, UsesTheDeltaOfTheFrameInWhichEachValueArrives) {
  Testing::FrameStepper frames(0.25f);
  Rx::Subject<float> xs;
  Recording<float> derivative;
  Recording<float> integral;
  derivative.Watch(RxMath::DeriveWithFrameDelta(xs));
  integral.Watch(RxMath::IntegrateWithFrameDelta(xs));
  frames.Frames(1);
  xs.OnNext(0);
  xs.OnNext(1);
  xs.OnNext(3);
  EXPECT_THAT(derivative.values, ElementsAre(4, 8));
  EXPECT_THAT(integral.values, ElementsAre(0.25f, 0.75f));
}

TEST(ObservableExTest, DoOnPairsSeesBothItemsBeforeTheSubscriber) {
  std::vector<std::string> journal;
  Rx::Subject<std::pair<int, std::string>> pairs;
  ObservableEx::Do(Rx::Observable<std::pair<int, std::string>>(pairs), [&](int number, const std::string& text) {
    journal.push_back("do " + std::to_string(number) + text);
  }).Subscribe([&](const std::pair<int, std::string>& pair) { journal.push_back("got " + std::to_string(pair.first)); });
  pairs.OnNext({1, "a"});
  pairs.OnNext({2, "b"});
  EXPECT_THAT(journal, ElementsAre("do 1a", "got 1", "do 2b", "got 2"));
}

TEST(ObservableExTest, DoOnTriplesAndQuadruplesSpreadsTheItems) {
  std::vector<int> sums;
  ObservableEx::Do(Rx::Return(std::tuple{1, 2, 3}), [&](int a, int b, int c) { sums.push_back(a + b + c); })
      .Subscribe([](const auto&) {});
  ObservableEx::Do(Rx::Return(std::tuple{1, 2, 3, 4}), [&](int a, int b, int c, int d) { sums.push_back(a * b * c * d); })
      .Subscribe([](const auto&) {});
  EXPECT_THAT(sums, ElementsAre(6, 24));
}

// The counter shows that ToCold subscribes before anyone listens and that a later subscriber adds
// no second subscription. Values 1 and 2 are replayed to it, and 3 reaches it live.
TEST(ObservableExTest, ToColdRunsTheSourceAtOnceAndReplaysToLateSubscribers) {
  Rx::Subject<int> source;
  int sourceSubscriptions = 0;
  auto counted = Rx::Create<int>([&](const Rx::Observer<int>& observer) {
    ++sourceSubscriptions;
    return source.Subscribe(observer);
  });
  auto cold = ObservableEx::ToCold(counted);
  EXPECT_EQ(sourceSubscriptions, 1);
  source.OnNext(1);
  source.OnNext(2);
  Recording<int> late;
  late.Watch(cold);
  source.OnNext(3);
  EXPECT_THAT(late.values, ElementsAre(1, 2, 3));
  EXPECT_EQ(sourceSubscriptions, 1);
}

TEST(ObservableExTest, ToHotSharesOneSourceSubscriptionAndToConnectableHotWaitsForConnect) {
  int subscriptions = 0;
  auto source = Rx::Create<int>([&](const Rx::Observer<int>& observer) {
    ++subscriptions;
    // Emitting the running count ties a value to the subscription that produced it: the two
    // subscribers of the hot stream share number 1, so the connectable stream, whose Connect opens
    // number 2, delivers 2.
    observer.OnNext(subscriptions);
    return Rx::Disposable::Empty();
  });
  auto hot = ObservableEx::ToHot(Rx::Observable<int>(source) | Rx::Select([](int x) { return x; }));
  auto first = hot.Subscribe([](int) {});
  auto second = hot.Subscribe([](int) {});
  EXPECT_EQ(subscriptions, 1);

  Recording<int> connected;
  auto connectable = ObservableEx::ToConnectableHot(source);
  connected.Watch(connectable);
  EXPECT_THAT(connected.values, IsEmpty());
  connectable.Connect();
  EXPECT_THAT(connected.values, ElementsAre(2));
}

TEST(ObservableExTest, TimerEmitsOneUnitAfterItsSecondsAndCompletes) {
  Testing::FrameStepper frames(0.25f);
  Recording<Rx::Unit> timer;
  timer.Watch(ObservableEx::Timer(0.5f));
  frames.Frames(1);
  EXPECT_THAT(timer.values, IsEmpty());
  frames.Frames(1);
  EXPECT_EQ(timer.values.size(), 1u);
  EXPECT_TRUE(timer.completed);
}

TEST(ObservableExTest, SubscribeToCompletionIgnoresValuesAndRethrowsErrors) {
  bool completed = false;
  ObservableEx::SubscribeToCompletion(Values({1, 2}), [&] { completed = true; });
  EXPECT_TRUE(completed);
  auto failing = Rx::Throw<int>(std::make_exception_ptr(std::runtime_error("boom")));
  // The error surfaces while subscribing, so the exception leaves the SubscribeToCompletion call
  // itself.
  EXPECT_THROW(ObservableEx::SubscribeToCompletion(failing, [] {}), std::runtime_error);
}

TEST(ObservableExTest, ComposeAppliesThePipelineToTheSource) {
  Recording<int> result;
  result.Watch(ObservableEx::Compose(Rx::Range(1, 3), [](const Rx::Observable<int>& source) {
    return source | Rx::Select([](int x) { return x * 10; });
  }));
  EXPECT_THAT(result.values, ElementsAre(10, 20, 30));
}

}  // namespace
}  // namespace Orvane::Utils::RxUtils
