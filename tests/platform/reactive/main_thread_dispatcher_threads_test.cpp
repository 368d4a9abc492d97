/*
 * Stress test for posting work from several threads to the main thread. Six threads post 2000
 * numbered actions each while the test thread runs frames, and each action appends its number to
 * the list of its poster, so a lost, doubled or reordered action shows when the lists are compared
 * with 0 to 1999.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/reactive/frame_scheduler.h"
#include "platform/reactive/main_thread_dispatcher.h"

namespace {

TEST(MainThreadDispatcher, RunsEveryPostOnceInPerThreadOrderOnTheMainThread) {
  constexpr int kThreads = 6;
  constexpr int kPostsPerThread = 2000;
  auto& scheduler = Rx::FrameScheduler::Instance();
  scheduler.Reset();
  const auto mainThread = std::this_thread::get_id();

  // Touched only by the posted actions, hence only on the main thread.
  std::vector<std::vector<int>> seen(kThreads);
  int offMainThread = 0;

  std::atomic<int> finishedThreads{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPostsPerThread; ++i) {
        Rx::MainThreadDispatcher::Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMainThread;
          seen[t].push_back(i);
        });
        if (i % 97 == 0) std::this_thread::yield();
      }
      // Raised after the last post of the thread, so a count of kThreads means that everything has
      // been queued.
      ++finishedThreads;
    });
  }

  double now = 0;
  while (finishedThreads < kThreads) scheduler.RunFrame(now += 1.0 / 60);
  // The actions refer to locals of this test, so after joining the queue must be drained before
  // the test returns.
  for (auto& poster : posters) poster.join();
  while (Rx::MainThreadDispatcher::PendingCount() > 0) scheduler.RunFrame(now += 1.0 / 60);

  EXPECT_EQ(offMainThread, 0);
  for (int t = 0; t < kThreads; ++t) {
    // The size comes first because the loop below indexes up to kPostsPerThread.
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPostsPerThread)) << "thread " << t;
    for (int i = 0; i < kPostsPerThread; ++i) ASSERT_EQ(seen[t][static_cast<std::size_t>(i)], i) << "thread " << t;
  }
  scheduler.Reset();
}

}  // namespace
