/*
 * Checks that WorkerPool::Run runs its parts exactly once, with several callers on one pool, and
 * that an exception from a part reaches the caller without stopping the others.
 */
#include "platform/engine/system/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(WorkerPoolTest, EveryPartRunsOnceAlsoWhenSeveralCallersShareThePool) {
  for (unsigned threads : {0u, 1u, 4u}) {
    WorkerPool pool(threads);
    std::vector<std::atomic<int>> runs(200);
    {
      // The jthreads join when this block ends, so the counts are final before they are read.
      std::vector<std::jthread> callers;
      for (std::size_t caller = 0; caller < 4; ++caller)
        callers.emplace_back([&, caller] {
          // Callers own separate ranges of 50 counters: caller 2, part 7 counts in runs[107].
          pool.Run(50, [&](std::size_t part) { ++runs[caller * 50 + part]; });
        });
    }
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " threads, part " << i;
  }
}

TEST(WorkerPoolTest, AFailingPartIsReportedToTheCallerAfterTheOthersEnd) {
  WorkerPool pool(3);
  std::atomic<int> ended{0};
  EXPECT_THROW(pool.Run(20,
                        [&](std::size_t part) {
                          if (part == 7) throw std::runtime_error("part 7");
                          ++ended;
                        }),
               std::runtime_error);
  // 20 parts less the one that throws before counting.
  EXPECT_EQ(ended.load(), 19);
  std::atomic<int> after{0};
  pool.Run(5, [&](std::size_t) { ++after; });  // the pool still works
  EXPECT_EQ(after.load(), 5);
}

}  // namespace
}  // namespace Engine
