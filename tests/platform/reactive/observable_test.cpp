/*
 * Checks the basic contract of a subscription: which events pass, when the work of the source is
 * ended, and where an unhandled error surfaces. The tests build sources with the factories or push
 * through a subject, and compare what arrived with marble text or a log string. The disposable
 * returned by a Create callback stands for the end of the source's work, so counting its runs
 * shows that this happens once, whether the source or the subscriber finishes first.
 */
#include "platform/reactive/observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/reactive/disposable.h"
#include "platform/reactive/factories.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"
#include "tests/platform/reactive/recorder.h"

namespace {

using ReactiveTesting::Failure;
using ReactiveTesting::Recorder;

struct FactoryCase {
  const char* name;
  // A function rather than a ready observable, so that the stream is built when the test runs and
  // not while the cases are registered.
  std::function<Rx::Observable<int>()> make;
  const char* expected;
};

class Factories : public testing::TestWithParam<FactoryCase> {};

TEST_P(Factories, DeliverTheirSequence) {
  Recorder<int> output;
  GetParam().make().Subscribe(output.Observer());
  EXPECT_EQ(output.Marbles(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Observable, Factories,
                         testing::Values(FactoryCase{"Return", [] { return Rx::Return(5); }, "5 |"},
                                         FactoryCase{"Empty", [] { return Rx::Empty<int>(); }, "|"},
                                         FactoryCase{"Never", [] { return Rx::Never<int>(); }, ""},
                                         FactoryCase{"Throw", [] { return Rx::Throw<int>(Failure("e")); }, "#e"},
                                         FactoryCase{"Range", [] { return Rx::Range(3, 3); }, "3 4 5 |"},
                                         FactoryCase{"EmptyRange", [] { return Rx::Range(3, 0); }, "|"},
                                         FactoryCase{"CreateRunsPerSubscription",
                                                     [] {
                                                       return Rx::Create<int>(
                                                           [n = std::make_shared<int>(0)](const Rx::Observer<int>& o) {
                                                             // The counter is shared by copies of the callback,
                                                             // so "1 |" also proves that a single subscription
                                                             // runs the callback once.
                                                             o.OnNext(++*n);
                                                             o.OnCompleted();
                                                             return Rx::Disposable::Empty();
                                                           });
                                                     },
                                                     "1 |"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Observable, NothingPassesAfterTheFirstTerminalEvent) {
  // Breaks the event order on purpose. The recorder writes down whatever reaches it, so the late
  // events have to be stopped before the observer.
  const auto unruly = Rx::Create<int>([](const Rx::Observer<int>& o) {
    o.OnNext(1);
    o.OnCompleted();
    o.OnNext(2);
    o.OnError(Failure("late"));
    o.OnCompleted();
    return Rx::Disposable::Empty();
  });
  Recorder<int> output;
  unruly.Subscribe(output.Observer());
  EXPECT_EQ(output.Marbles(), "1 |");
}

// A source that keeps its observer and counts how often its work is ended.
struct KeptObserver {
  // Starts as a do-nothing observer and is overwritten on subscription. It is held by pointer so
  // that the const Source() can fill it and the test can go on pushing events after disposal.
  std::shared_ptr<Rx::Observer<int>> observer = std::make_shared<Rx::Observer<int>>([](int) {});
  std::shared_ptr<int> releases = std::make_shared<int>(0);

  Rx::Observable<int> Source() const {
    return Rx::Create<int>([observer = observer, releases = releases](const Rx::Observer<int>& o) {
      *observer = o;
      return Rx::Disposable::Create([releases] { ++*releases; });
    });
  }
};

TEST(Observable, DisposingStopsDeliveryAndEndsTheSourceOnce) {
  KeptObserver kept;
  Recorder<int> output;
  const auto subscription = kept.Source().Subscribe(output.Observer());
  kept.observer->OnNext(1);
  subscription->Dispose();
  // A second disposal must do nothing, which is why releases is expected to stay at 1.
  subscription->Dispose();
  kept.observer->OnNext(2);
  kept.observer->OnCompleted();
  EXPECT_EQ(output.Marbles(), "1");
  EXPECT_EQ(*kept.releases, 1);
}

TEST(Observable, TerminalEventEndsTheSourceAfterDelivery) {
  KeptObserver kept;
  // Stays -1 if the completion handler never runs; 0 shows that the handler ran before the source
  // was released.
  int releasesSeenAtCompletion = -1;
  const auto subscription = kept.Source().Subscribe([](int) {}, [&] { releasesSeenAtCompletion = *kept.releases; });
  kept.observer->OnCompleted();
  subscription->Dispose();
  EXPECT_EQ(releasesSeenAtCompletion, 0);
  EXPECT_EQ(*kept.releases, 1);
}

TEST(Observable, SourceEndingDuringSubscribeIsEndedWhenItReturns) {
  int releases = 0;
  const auto quick = Rx::Create<int>([&](const Rx::Observer<int>& o) {
    // Completes before the callback has returned its disposable, so there is nothing to release
    // yet; the subscription has to run the disposable as soon as it receives it.
    o.OnCompleted();
    return Rx::Disposable::Create([&] { ++releases; });
  });
  quick.Subscribe([](int) {});
  EXPECT_EQ(releases, 1);
}

TEST(Observable, HandlerMayDisposeItsOwnSubscription) {
  Rx::Subject<int> input;
  std::string log;
  // Declared before subscribing so that the handler can refer to it. The subject emits nothing
  // during Subscribe, so the pointer is set by the time the handler runs.
  std::shared_ptr<Rx::IDisposable> subscription;
  subscription = input.Subscribe([&](int v) {
    log += std::to_string(v);
    subscription->Dispose();
  });
  input.OnNext(1);
  input.OnNext(2);
  EXPECT_EQ(log, "1");
  EXPECT_FALSE(input.HasObservers());
}

TEST(Observable, ErrorWithoutHandlerIsRethrownWhereDelivered) {
  Rx::Subject<int> input;
  // A completion handler alone does not count as handling errors.
  input.Subscribe([](int) {}, [] {});
  EXPECT_THROW(input.OnError(Failure("unhandled")), std::runtime_error);

  Rx::Subject<int> other;
  other.Subscribe([](int) {});
  try {
    other.OnError(Failure("plain"));
    FAIL() << "the error was swallowed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "plain");
  }
}

TEST(Observable, SubscribeOverloadsReachTheRightHandlers) {
  std::string log;
  Rx::Return(1).Subscribe([&](int) { log += "v"; }, [&] { log += "c"; });
  // The parameter list of the second handler decides its role: one taking an exception_ptr
  // receives errors, one without parameters receives completion.
  Rx::Throw<int>(Failure("x")).Subscribe([&](int) {}, [&](std::exception_ptr) { log += "e"; });
  Rx::Return(2).Subscribe([&](int) { log += "v"; }, [&](std::exception_ptr) { log += "e"; }, [&] { log += "c"; });
  Rx::Return(Rx::Unit{}).Subscribe([&](Rx::Unit u) { log += u == Rx::Unit{} ? "u" : "?"; });
  // Read in order: "vc" from the first Return, "e" from Throw, "vc" from the second Return and "u"
  // from the Unit value.
  EXPECT_EQ(log, "vcevcu");
}

}  // namespace
