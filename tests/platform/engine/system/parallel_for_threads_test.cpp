/*
 * Runs ParallelFor under different processor masks, thread limits, exceptions, nesting and a fork,
 * and checks that each index runs once and on which threads. Bodies may run at the same time, so
 * they count in atomics and record thread ids under a mutex. The results are read without the lock
 * once ParallelFor has returned or thrown, which relies on no body still running by then.
 */
#include "platform/engine/system/parallel_for.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/allowed_cpus.h"

namespace Engine {
namespace {

TEST(ParallelForTest, TheUsableCpusAreTheOnesTheCallingThreadMayUse) {
  const int all = CpusAllowedNow();
  // Counts above what the machine allows are skipped. With two processors allowed, 1 and 2 are
  // tested, 3 is passed over and the last entry repeats 2.
  for (int cpus : {1, 2, 3, all}) {
    if (cpus > all) continue;
    const AllowedCpus narrowed(cpus);
    EXPECT_EQ(UsableCpuCount(), static_cast<std::size_t>(cpus));
  }
}

// The helpers are started beforehand on every processor; narrowing the mask afterwards must still keep
// them out.
TEST(ParallelForTest, OnOneCpuAJobRunsWhollyOnTheCaller) {
  ParallelFor(64, [](std::size_t) {});
  const AllowedCpus one(1);
  const auto caller = std::this_thread::get_id();
  for (std::size_t maxThreads : {0, 4}) {
    std::vector<std::atomic<int>> runs(300);
    std::atomic<int> inner{0};
    std::atomic<int> elsewhere{0};
    EXPECT_THROW(ParallelFor(
                     runs.size(),
                     [&](std::size_t i) {
                       ++runs[i];
                       if (std::this_thread::get_id() != caller) ++elsewhere;
                       // The nested call comes before the throw, so index 7 adds its three runs
                       // too: 300 outer indices times 3 gives the 900 expected below.
                       ParallelFor(3, [&](std::size_t) {
                         ++inner;
                         if (std::this_thread::get_id() != caller) ++elsewhere;
                       });
                       if (i == 7) throw std::runtime_error("seven");
                     },
                     maxThreads),
                 std::runtime_error);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << "index " << i;
    EXPECT_EQ(inner, 900);
    EXPECT_EQ(elsewhere, 0) << maxThreads;
  }
}

// Each index waits, within reason, until a second thread has joined, so a pool that leaves the job to the
// caller fails, and runs long enough for any helper beyond the one to join too.
TEST(ParallelForTest, OnTwoCpusAJobHasOneHelperWhateverItAsksFor) {
  // With one processor no second thread would join, and the wait of each index would run to its
  // full ten seconds.
  if (CpusAllowedNow() < 2) GTEST_SKIP() << "one processor";
  ParallelFor(64, [](std::size_t) {});
  const AllowedCpus two(2);
  for (std::size_t maxThreads : {0, 2, 8}) {
    std::mutex mutex;
    std::condition_variable joined;
    std::set<std::thread::id> threads;
    std::vector<std::atomic<int>> runs(64);
    ParallelFor(
        runs.size(),
        [&](std::size_t i) {
          ++runs[i];
          std::unique_lock lock(mutex);
          threads.insert(std::this_thread::get_id());
          joined.notify_all();
          // Waiting releases the mutex, which lets another thread insert its id and wake this one.
          // Once two ids are in the set, later indices pass straight through. The time limit turns
          // a missing helper into a failed size check instead of a hang.
          joined.wait_for(lock, std::chrono::seconds(10), [&] { return threads.size() >= 2; });
          // Unlocked before the sleep so that the bodies overlap; sleeping with the mutex held
          // would run them one after another.
          lock.unlock();
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        },
        maxThreads);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << "index " << i;
    EXPECT_EQ(threads.size(), 2u) << maxThreads;
  }
}

TEST(ParallelForTest, RunsEveryIndexOnceWhateverTheCountAndThreads) {
  const struct {
    std::size_t count;
    std::size_t maxThreads;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {1000, 0}, {1000, 1}, {1000, 3}, {5, 64}};
  for (const auto& c : cases) {
    std::vector<std::atomic<int>> runs(c.count);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    ParallelFor(
        c.count,
        [&](std::size_t i) {
          ++runs[i];
          const std::lock_guard lock(mutex);
          threads.insert(std::this_thread::get_id());
        },
        c.maxThreads);
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i], 1) << c.count << " index " << i;
    // Only an upper bound is checked, because a few threads may finish the work before others
    // join. A limit of 0 sets no number to compare with.
    if (c.maxThreads != 0) {
      EXPECT_LE(threads.size(), c.maxThreads) << c.count;
    }
  }
}

TEST(ParallelForTest, RethrowsAFailureAfterTheOtherIndicesRan) {
  for (std::size_t maxThreads : {0, 1}) {
    std::atomic<int> ran{0};
    EXPECT_THROW(ParallelFor(
                     100,
                     [&](std::size_t i) {
                       // Counted before the throw, so the failing index is part of the 100. With
                       // maxThreads 1, the one thread has to carry on past index 7 after catching
                       // its exception.
                       ++ran;
                       if (i == 7) throw std::runtime_error("seven");
                     },
                     maxThreads),
                 std::runtime_error);
    EXPECT_EQ(ran, 100) << maxThreads;
  }
}

TEST(ParallelForTest, ANestedCallAndACallInAForkedChildRunWithoutHelpers) {
  std::atomic<int> inner{0};
  std::atomic<int> elsewhere{0};
  ParallelFor(8, [&](std::size_t) {
    // Taken inside the body because an outer index may itself run on a helper; the inner indices
    // must stay on that same thread.
    const auto outer = std::this_thread::get_id();
    ParallelFor(8, [&](std::size_t) {
      ++inner;
      if (std::this_thread::get_id() != outer) ++elsewhere;
    });
  });
  EXPECT_EQ(inner, 64);
  EXPECT_EQ(elsewhere, 0) << "a nested call ran on other threads";

  // Only the forking thread exists in the child, so helpers started by the calls above are gone
  // there, and a job that waited for them would never finish.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::atomic<int> runs{0};
    ParallelFor(50, [&](std::size_t) { ++runs; });
    // Leaves at once, so the child neither returns into the test runner nor runs the parent's exit
    // handlers. The exit status is its only report.
    _exit(runs == 50 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace Engine
