/*
 * Checks the stream operators, first one by one through a table of marble cases, then for what a
 * table cannot show: fresh state per subscription, disposal of a whole chain and the order of side
 * effects. A table case builds a stream on a subject, subscribes a recorder, feeds the input
 * tokens and compares the recorded text. The side-effect tests mostly append to one log string, so
 * the order of the words is the order of the calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/reactive/rx.h"
#include "tests/platform/reactive/recorder.h"

namespace {

using ReactiveTesting::Failure;
using ReactiveTesting::Recorder;
using Source = Rx::Observable<int>;

// One operator check in marble notation. Many inputs run on past the expected end or lack a "|",
// so that the ending can only come from the operator: Take(2) turns "1 2 3" into "1 2 |".
struct OperatorCase {
  const char* name;
  std::function<Source(const Source&)> build;
  const char* input;     // fed into a subject, token by token, after subscribing
  const char* expected;  // what the subscriber receives
};

// Declared to return int so that a call can stand as one arm of a conditional expression beside an
// int.
int Throws(const char* message) { throw std::runtime_error(message); }

// Exceptions thrown by user functions are expected back as error events carrying the thrown text.
// Scan without a seed passes the first value unchanged, so 1 2 3 gives 1 3 6; a seed of 10 is not
// emitted itself, and 1 2 gives 11 13. Zip with Range(10, 3) pairs 1 with 10 and 2 with 11, then
// ends with the input and leaves 12 unused.
const OperatorCase kCases[] = {
    {"SelectMaps", [](const Source& s) { return s | Rx::Select([](int v) { return v * 2; }); }, "1 2 3 |", "2 4 6 |"},
    {"SelectPassesError", [](const Source& s) { return s | Rx::Select([](int v) { return v * 2; }); }, "1 #boom",
     "2 #boom"},
    {"SelectorErrorEndsStream",
     [](const Source& s) { return s | Rx::Select([](int v) { return v == 2 ? Throws("bad selector") : v * 10; }); },
     "1 2 3", "10 #bad selector"},
    {"SelectChangesType",
     [](const Source& s) {
       // Goes through a string to show that the element type may change between steps: 2 becomes
       // "xx", whose length gives 102.
       return s | Rx::Select([](int v) { return std::string(static_cast<std::size_t>(v), 'x'); }) |
              Rx::Select([](const std::string& text) { return static_cast<int>(text.size()) + 100; });
     },
     "2 3 |", "102 103 |"},
    {"WhereFilters", [](const Source& s) { return s | Rx::Where([](int v) { return v % 2 == 0; }); }, "1 2 3 4 |",
     "2 4 |"},
    {"PredicateErrorEndsStream",
     [](const Source& s) { return s | Rx::Where([](int v) { return v > 1 ? Throws("bad predicate") != 0 : true; }); },
     "1 2 3", "1 #bad predicate"},
    {"ScanStartsWithFirstValue", [](const Source& s) { return s | Rx::Scan([](int a, int v) { return a + v; }); },
     "1 2 3 |", "1 3 6 |"},
    {"ScanFromSeed", [](const Source& s) { return s | Rx::Scan(10, [](int a, int v) { return a + v; }); }, "1 2 #e",
     "11 13 #e"},
    {"AccumulatorErrorEndsStream",
     [](const Source& s) { return s | Rx::Scan([](int a, int v) { return v == 3 ? Throws("bad sum") : a + v; }); },
     "1 2 3 4", "1 3 #bad sum"},
    {"StartWithComesFirst", [](const Source& s) { return s | Rx::StartWith(0); }, "1 2 |", "0 1 2 |"},
    {"StartWithThenError", [](const Source& s) { return s | Rx::StartWith(0); }, "#e", "0 #e"},
    {"TakeWhileDropsFirstFailure", [](const Source& s) { return s | Rx::TakeWhile([](int v) { return v < 3; }); },
     "1 2 3 1", "1 2 |"},
    {"TakeCompletesWithLastValue", [](const Source& s) { return s | Rx::Take(2); }, "1 2 3", "1 2 |"},
    {"TakeMoreThanThereIs", [](const Source& s) { return s | Rx::Take(5); }, "1 |", "1 |"},
    {"TakeZeroCompletesAtOnce", [](const Source& s) { return s | Rx::Take(0); }, "1", "|"},
    {"FirstValueOnly", [](const Source& s) { return s | Rx::First(); }, "7 8", "7 |"},
    {"FirstOfEmpty", [](const Source& s) { return s | Rx::First(); }, "|", "#Sequence contains no elements."},
    {"FirstPassesError", [](const Source& s) { return s | Rx::First(); }, "#e", "#e"},
    {"SkipDropsLeading", [](const Source& s) { return s | Rx::Skip(2); }, "1 2 3 4 |", "3 4 |"},
    {"PairwiseFromSecondValue",
     [](const Source& s) { return s | Rx::Pairwise() | Rx::Select([](auto p) { return p.first * 10 + p.second; }); },
     "1 2 3 |", "12 23 |"},
    {"DoActionErrorEndsStream",
     [](const Source& s) {
       return s | Rx::Do([](int v) {
                // Throws before the value is passed on, so 2 never reaches the subscriber and the
                // error takes its place.
                if (v == 2) Throws("bad action");
              });
     },
     "1 2 3", "1 #bad action"},
    {"DoOnCompletedErrorReplacesCompletion",
     [](const Source& s) { return s | Rx::DoOnCompleted([] { Throws("bad end"); }); }, "1 |", "1 #bad end"},
    {"DoOnErrorErrorReplacesError",
     [](const Source& s) { return s | Rx::DoOnError([](std::exception_ptr) { Throws("worse"); }); }, "1 #e",
     "1 #worse"},
    {"ConcatAfterCompletion", [](const Source& s) { return s | Rx::Concat(Rx::Return(9)); }, "1 |", "1 9 |"},
    {"ConcatNotAfterError", [](const Source& s) { return s | Rx::Concat(Rx::Return(9)); }, "1 #e", "1 #e"},
    {"CatchSwitchesToFallback", [](const Source& s) { return s | Rx::Catch(Rx::Return(9)); }, "1 #e 2", "1 9 |"},
    {"CatchLeavesCompletionAlone", [](const Source& s) { return s | Rx::Catch(Rx::Return(9)); }, "1 |", "1 |"},
    {"CatchHandlerSeesError",
     [](const Source& s) {
       return s | Rx::Catch([](std::exception_ptr e) {
                // The handler builds the follow-up stream from the original error, so "e" comes
                // out as "after e".
                return Rx::Throw<int>(Failure("after " + ReactiveTesting::ErrorText(e)));
              });
     },
     "#e", "#after e"},
    {"CatchHandlerErrorEndsStream",
     [](const Source& s) {
       // The return type is spelled out because the body only throws, and a deduced type would be
       // void.
       return s | Rx::Catch([](std::exception_ptr) -> Source { throw std::runtime_error("no"); });
     },
     "1 #e", "1 #no"},
    {"ZipPairsInOrder",
     [](const Source& s) { return s | Rx::Zip(Rx::Range(10, 3), [](int a, int b) { return a + b; }); }, "1 2 |",
     "11 13 |"},
    {"ZipEndsWithShorterSide",
     [](const Source& s) { return s | Rx::Zip(Rx::Return(10), [](int a, int b) { return a * b; }); }, "1 2 3", "10 |"},
    {"ZipPassesOtherError",
     [](const Source& s) { return s | Rx::Zip(Rx::Throw<int>(Failure("other")), [](int a, int b) { return a + b; }); },
     "1", "#other"},
};

class OperatorMarbles : public testing::TestWithParam<OperatorCase> {};

// Also checks that a stream which has ended no longer listens to its source.
TEST_P(OperatorMarbles, DeliversExpectedEvents) {
  const auto& param = GetParam();
  Rx::Subject<int> input;
  Recorder<int> output;
  const auto subscription = param.build(input).Subscribe(output.Observer());
  // Feeding goes on after the stream has ended, which shows that late tokens are ignored.
  for (const auto& token : ReactiveTesting::Tokens(param.input)) {
    // Checked before each token as well as after the last, since a stream can end during Subscribe
    // itself, as Take(0) does.
    if (output.Terminated()) {
      EXPECT_FALSE(input.HasObservers()) << "still subscribed before " << token;
    }
    ReactiveTesting::Feed(input, token);
  }
  if (output.Terminated()) {
    EXPECT_FALSE(input.HasObservers());
  }
  EXPECT_EQ(output.Marbles(), param.expected);
  // Disposing must also be harmless for streams that have already ended.
  subscription->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Operators, OperatorMarbles, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OperatorState, EachSubscriptionStartsAfresh) {
  // Skip leaves 2 3 4, Scan makes 2 5 9 of them and Take stops after 5. If the skip count, the
  // running sum or the take count lived in the stream rather than in the subscription, the second
  // round would differ.
  const auto stream = Rx::Range(1, 4) | Rx::Skip(1) | Rx::Scan([](int a, int v) { return a + v; }) | Rx::Take(2);
  for (int round = 0; round < 2; ++round) {
    Recorder<int> output;
    stream.Subscribe(output.Observer());
    EXPECT_EQ(output.Marbles(), "2 5 |") << "round " << round;
  }
}

TEST(OperatorState, DisposingEndsTheWholeChain) {
  Rx::Subject<int> input;
  Recorder<int> output;
  const auto subscription =
      (input | Rx::Select([](int v) { return v + 1; }) | Rx::Where([](int) { return true; }) | Rx::Take(10))
          .Subscribe(output.Observer());
  input.OnNext(1);
  subscription->Dispose();
  subscription->Dispose();
  input.OnNext(2);
  EXPECT_EQ(output.Marbles(), "2");
  // The handle comes from the last step, so this shows that disposal travels through each step
  // back to the subject.
  EXPECT_FALSE(input.HasObservers());
}

TEST(SideEffects, RunBeforeEachEventGoesOn) {
  std::string log;
  Rx::Subject<int> input;
  const auto stream = input | Rx::DoOnSubscribe([&] { log += "subscribe "; }) |
                      Rx::Do([&](int v) { log += "do" + std::to_string(v) + " "; }) |
                      Rx::DoOnCompleted([&] { log += "do| "; }) |
                      Rx::DoOnError([&](std::exception_ptr) { log += "do# "; });
  stream.Subscribe([&](int v) { log += "next" + std::to_string(v) + " "; }, [&] { log += "done "; });
  input.OnNext(1);
  input.OnCompleted();
  // The subject has completed by now, so this subscriber gets no value, only the completion. It
  // still passes through DoOnSubscribe and DoOnCompleted, which gives the second "subscribe do|"
  // in the log.
  stream.Subscribe([](int) {}, [&] { log += "done-again"; });
  EXPECT_EQ(log, "subscribe do1 next1 do| done subscribe do| done-again");
}

TEST(SideEffects, ErrorCallbackRunsBeforeError) {
  std::string log;
  (Rx::Throw<int>(Failure("x")) | Rx::DoOnError([&](std::exception_ptr e) {
     log += "do" + ReactiveTesting::ErrorText(e) + " ";
   })).Subscribe([](int) {}, [&](std::exception_ptr e) { log += "error" + ReactiveTesting::ErrorText(e); });
  // The callback sees the same error as the subscriber and runs first; it observes the error
  // without handling it.
  EXPECT_EQ(log, "dox errorx");
}

TEST(SideEffects, SubscribeCallbackCountsEverySubscription) {
  int subscriptions = 0;
  const auto stream = Rx::Never<int>() | Rx::DoOnSubscribe([&] { ++subscriptions; });
  const auto first = stream.Subscribe([](int) {});
  const auto second = stream.Subscribe([](int) {});
  // The callback belongs to the stream and not to a subscriber, so two subscriptions to the same
  // stream raise the count twice.
  EXPECT_EQ(subscriptions, 2);
}

// One way for a subscription to end, with the log it must leave: first the subscriber's handler,
// if the stream itself ended, then the release of the source, then the Finally action.
struct FinallyCase {
  const char* name;
  const char* input;  // "dispose" disposes the subscription
  const char* expected;
};

class FinallyOrder : public testing::TestWithParam<FinallyCase> {};

TEST_P(FinallyOrder, RunsOnceAfterTheEnd) {
  std::string log;
  Rx::Subject<int> input;
  // Wraps the subject so that ending the source leaves a trace in the log. The wrapper holds the
  // inner handle, because without disposing it the subject would keep the observer.
  const auto source = Rx::Create<int>([&](const Rx::Observer<int>& observer) {
    auto inner = input.Subscribe(observer);
    return Rx::Disposable::Create([&log, inner] {
      log += "release ";
      inner->Dispose();
    });
  });
  const auto subscription = (source | Rx::Finally([&] { log += "finally "; }))
                                .Subscribe([&](int v) { log += std::to_string(v) + " "; },
                                           [&](std::exception_ptr) { log += "error "; }, [&] { log += "done "; });
  for (const auto& token : ReactiveTesting::Tokens(GetParam().input)) {
    if (token == "dispose") {
      subscription->Dispose();
    } else {
      ReactiveTesting::Feed(input, token);
    }
  }
  // Runs after each kind of ending, including an earlier disposal, and must not add a second
  // "release" or "finally".
  subscription->Dispose();
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Operators, FinallyOrder,
                         testing::Values(FinallyCase{"Completion", "1 |", "1 done release finally "},
                                         FinallyCase{"Error", "#e", "error release finally "},
                                         FinallyCase{"Disposal", "1 dispose 2", "1 release finally "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
