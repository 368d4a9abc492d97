/*
 * Checks that abandoned reactive subscriptions let go of what their subscribers captured. Each
 * test puts a shared_ptr sentinel inside a subscriber, keeps only a weak_ptr to it, drops the
 * subscription handles and watches when the weak pointer expires. The table cases end by
 * destroying the subject; the last test ends by resetting the frame scheduler, which is one shared
 * instance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/reactive/rx.h"

namespace {

using Source = Rx::Observable<int>;

struct AbandonCase {
  const char* name;
  // Has to drop its handles before it returns, so that the subject alone decides how long the
  // chain lives.
  std::function<void(const Rx::Subject<int>&, const std::function<void(int)>&)> subscribe;
};

// Subscriptions left running, handles dropped, then the subject itself goes: nothing may keep the
// others alive, so what the subscriber captured is released.
class Abandoned : public testing::TestWithParam<AbandonCase> {};

TEST_P(Abandoned, SubscriptionsDieWithTheirSubject) {
  auto sentinel = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = sentinel;
  {
    const Rx::Subject<int> subject;
    GetParam().subscribe(subject, [sentinel](int v) { *sentinel += v; });
    // From here the strong references are those inside the subscriber, so watch shows whether the
    // subscriber still exists.
    sentinel.reset();
    subject.OnNext(1);
    EXPECT_FALSE(watch.expired()) << "the subject must keep its live subscribers";
  }
  EXPECT_TRUE(watch.expired());
}

const AbandonCase kAbandonCases[] = {
    {"Chain",
     [](const Rx::Subject<int>& s, const auto& f) {
       (s | Rx::Select([](int v) { return v; }) | Rx::Take(5) | Rx::Scan([](int a, int b) {
          return a + b;
        })).Subscribe(f);
     }},
    {"Sequencing",
     [](const Rx::Subject<int>& s, const auto& f) {
       (s | Rx::StartWith(3) | Rx::Catch(Rx::Return(1)) | Rx::Finally([] {}) | Rx::Concat(Rx::Return(2))).Subscribe(f);
     }},
    {"Zip", [](const Rx::Subject<int>& s,
               const auto& f) { (s | Rx::Zip(s.AsObservable(), [](int a, int b) { return a + b; })).Subscribe(f); }},
    {"Share", [](const Rx::Subject<int>& s, const auto& f) { (s | Rx::Share()).Subscribe(f); }},
    {"PublishConnected",
     [](const Rx::Subject<int>& s, const auto& f) {
       const auto published = s | Rx::Publish();
       published.Subscribe(f);
       published.Connect();
     }},
    {"Replayed",
     [](const Rx::Subject<int>& s, const auto& f) {
       // The replay subject is a local: once this returns, it can live on only through the
       // observer registered with s.
       const Rx::ReplaySubject<int> replay;
       s.Subscribe(Rx::AsObserver(replay));
       replay.Subscribe(f);
     }},
};

INSTANTIATE_TEST_SUITE_P(Lifetime, Abandoned, testing::ValuesIn(kAbandonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifetime, ResetReleasesAbandonedTimeStreams) {
  auto& scheduler = Rx::FrameScheduler::Instance();
  // Clears what earlier tests may have left in the shared scheduler.
  scheduler.Reset();
  auto sentinel = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = sentinel;
  {
    // Destroyed with the block, so that afterwards only the running streams hold copies of the
    // sentinel.
    const auto count = [sentinel](std::int64_t) { ++*sentinel; };
    (Rx::Interval(0.1) | Rx::Take(100)).Subscribe(count);
    (Rx::EveryUpdate() | Rx::Take(2) | Rx::Repeat(Rx::RepeatGuard::StopOnEmptyPass)).Subscribe(count);
    (Rx::Timer(5) | Rx::First()).Subscribe(count);
  }
  sentinel.reset();
  scheduler.RunFrame(0.1);
  EXPECT_FALSE(watch.expired());
  scheduler.Reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
