/*
 * Checks how one source subscription is shared among several subscribers: by connecting by hand,
 * by counting subscribers, and by replaying through a subject. The sharing tests push values into
 * the raw subject of a Tracked and read its two counters, which tells a shared subscription from a
 * second one. A Recorder turns what its subscriber received into text, with "|" for completion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/reactive/rx.h"
#include "tests/platform/reactive/recorder.h"

namespace {

using ReactiveTesting::Recorder;

// A hot source behind a cold front door that counts how often it is subscribed to and let go.
struct Tracked {
  Rx::Subject<int> subject;
  // The operators' lambdas hold their own pointers to these counters, so Source can be const and
  // still count, and several streams built from one Tracked add to the same totals.
  std::shared_ptr<int> subscribed = std::make_shared<int>(0);
  std::shared_ptr<int> released = std::make_shared<int>(0);

  Rx::Observable<int> Source() const {
    return subject | Rx::DoOnSubscribe([n = subscribed] { ++*n; }) | Rx::Finally([n = released] { ++*n; });
  }
};

TEST(Publish, NothingFlowsUntilConnectAndOneSubscriptionServesAll) {
  Tracked tracked;
  const auto published = tracked.Source() | Rx::Publish();
  Recorder<int> a;
  Recorder<int> b;
  published.Subscribe(a.Observer());
  published.Subscribe(b.Observer());
  EXPECT_EQ(*tracked.subscribed, 0);

  const auto connection = published.Connect();
  // Connecting while already connected must not subscribe to the source again, hence the count of
  // 1 below.
  const auto again = published.Connect();
  tracked.subject.OnNext(1);
  EXPECT_EQ(*tracked.subscribed, 1);

  connection->Dispose();
  // Pushed while disconnected, so 2 is lost to both recorders.
  tracked.subject.OnNext(2);
  EXPECT_EQ(*tracked.released, 1);
  EXPECT_EQ(a.Marbles(), "1");
  EXPECT_EQ(b.Marbles(), "1");

  const auto reconnection = published.Connect();
  // Disconnecting did not remove a and b from the published stream, so they carry on after the new
  // connection: "1 3".
  tracked.subject.OnNext(3);
  EXPECT_EQ(*tracked.subscribed, 2);
  EXPECT_EQ(a.Marbles(), "1 3");
  reconnection->Dispose();
}

TEST(RefCount, ConnectsOnTheFirstSubscriberAndDisconnectsAfterTheLast) {
  Tracked tracked;
  const auto shared = tracked.Source() | Rx::Share();
  Recorder<int> a;
  Recorder<int> b;
  const auto first = shared.Subscribe(a.Observer());
  EXPECT_EQ(*tracked.subscribed, 1);
  const auto second = shared.Subscribe(b.Observer());
  tracked.subject.OnNext(1);
  EXPECT_EQ(*tracked.subscribed, 1);

  first->Dispose();
  first->Dispose();  // must not count as a second leaver
  tracked.subject.OnNext(2);
  // The second subscriber still holds the source.
  EXPECT_EQ(*tracked.released, 0);

  second->Dispose();
  EXPECT_EQ(*tracked.released, 1);
  EXPECT_EQ(a.Marbles(), "1");
  EXPECT_EQ(b.Marbles(), "1 2");

  // The count had dropped to zero, so this subscriber starts a new connection.
  const auto third = shared.Subscribe([](int) {});
  EXPECT_EQ(*tracked.subscribed, 2);
  third->Dispose();
}

TEST(RefCount, DisconnectsWhenTheLastSubscriberHasEnded) {
  Tracked tracked;
  const auto shared = tracked.Source() | Rx::Publish() | Rx::RefCount();
  Recorder<int> a;
  Recorder<int> b;
  (shared | Rx::Take(1)).Subscribe(a.Observer());
  (shared | Rx::Take(2)).Subscribe(b.Observer());
  // Value 1 completes the Take(1) of a, and value 2 the Take(2) of b. Nobody calls Dispose here,
  // so completion itself has to count as leaving.
  tracked.subject.OnNext(1);
  EXPECT_EQ(*tracked.released, 0);
  tracked.subject.OnNext(2);
  EXPECT_EQ(*tracked.released, 1);
  EXPECT_EQ(a.Marbles(), "1 |");
  EXPECT_EQ(b.Marbles(), "1 2 |");
  EXPECT_FALSE(tracked.subject.HasObservers());
}

TEST(ReplayedSource, LateSubscriberReceivesEverythingSoFar) {
  Rx::Subject<int> live;
  const Rx::ReplaySubject<int> cold;
  live.Subscribe(Rx::AsObserver(cold));
  live.OnNext(1);
  live.OnNext(2);
  Recorder<int> late;
  cold.Subscribe(late.Observer());
  // By now the late recorder has the stored 1 and 2; the end reaches it live.
  live.OnCompleted();
  EXPECT_EQ(late.Marbles(), "1 2 |");
}

}  // namespace
