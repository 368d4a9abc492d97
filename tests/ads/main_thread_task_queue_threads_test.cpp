/*
 * Four threads append to one MainThreadTaskQueue while the test's own thread drains it. Each entry
 * records its index in its producer's list, and from those lists the test proves that nothing is
 * lost, repeated, reordered or run two at a time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "src/ads/infrastructure/main_thread_task_queue.h"

namespace Orvane::Base::Ads::Infrastructure {
namespace {

TEST(MainThreadTaskQueueThreadsTest, AppendsFromManyThreadsAreEachRunOnceInTheirOrderOneAtATime) {
  constexpr int Producers = 4;
  constexpr int PerProducer = 5000;
  MainThreadTaskQueue queue;
  // No lock guards these lists: the entries fill them from inside RunNext, on the same thread that
  // reads their sizes.
  std::vector<std::vector<int>> ran(Producers);
  std::atomic<int> started{0};

  std::vector<std::thread> producers;
  for (int producer = 0; producer < Producers; ++producer)
    producers.emplace_back([&, producer] {
      ++started;
      for (int index = 0; index < PerProducer; ++index)
        queue.Enqueue([&ran, producer, index] { ran[producer].push_back(index); });
    });

  // The main thread drains while the producers append.
  int total = 0;
  // RunNext returns false while the queue is momentarily empty; the loop then just tries again
  // until 20000 entries have run.
  while (total < Producers * PerProducer) {
    const int before = total;
    if (queue.RunNext()) ++total;
    int now = 0;
    for (const auto& entries : ran) now += static_cast<int>(entries.size());
    ASSERT_EQ(now, total) << "one call ran " << now - before << " entries";
  }
  // The producers hold references to the queue and the lists, so they must end before either goes
  // away.
  for (auto& producer : producers) producer.join();

  EXPECT_FALSE(queue.RunNext());
  EXPECT_EQ(queue.Count(), 0u);
  for (int producer = 0; producer < Producers; ++producer) {
    ASSERT_EQ(ran[producer].size(), static_cast<std::size_t>(PerProducer));
    for (int index = 0; index < PerProducer; ++index) ASSERT_EQ(ran[producer][index], index) << "producer " << producer;
  }
}

}  // namespace
}  // namespace Orvane::Base::Ads::Infrastructure
