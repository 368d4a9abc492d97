#include "platform/engine/system/parallel_for.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

// Set on a thread while it runs a body, so that a ParallelFor inside one runs inline.
thread_local bool insideBody = false;

// Helpers that wait between jobs. A job is open from its start until the caller has finished its own
// loop; a helper joins only an open job, and the caller waits only for helpers that joined. Waking a
// sleeping thread takes longer than many a job, so a helper watches for the next job for a while before
// it sleeps (the jobs of one operation, such as a thumbnail and then a large image's encoding, come in
// quick succession), and joining takes no lock. They live until the process ends, never joined, so that a
// forked child, which has none of them, can exit; in such a child every job runs on the caller.
class Helpers {
 public:
  static Helpers& Shared() {
    static Helpers* helpers = new Helpers();
    return *helpers;
  }

  void Run(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t maxThreads) {
    const std::lock_guard oneJob(runMutex);
    job = &body;
    jobCount = count;
    next.store(0, std::memory_order_relaxed);
    failure = nullptr;
    // Releases the job to whoever takes a place.
    places.store(static_cast<int>(std::min(maxThreads, count)) - 1, std::memory_order_release);
    jobsStarted.fetch_add(1, std::memory_order_release);
    jobsStarted.notify_all();
    Work();
    places.store(0, std::memory_order_seq_cst);
    for (int present = joined.load(std::memory_order_seq_cst); present != 0;
         present = joined.load(std::memory_order_seq_cst)) {
      joined.wait(present, std::memory_order_seq_cst);
    }
    job = nullptr;
    if (failure) std::rethrow_exception(failure);
  }

  std::size_t Count() const { return count; }
  // A forked child has none of the helper threads, and their locks may have been held at the fork.
  bool InThisProcess() const { return ::getpid() == owner; }

 private:
  Helpers() : count(std::max(1u, std::thread::hardware_concurrency()) - 1), owner(::getpid()) {
    for (std::size_t i = 0; i < count; ++i) std::thread([this] { Serve(); }).detach();
  }

  void Serve() {
    std::uint32_t seen = 0;
    while (true) {
      WaitForJobAfter(seen);
      seen = jobsStarted.load(std::memory_order_acquire);
      // Counted before taking a place, so that the caller, once it has closed the job, waits for it.
      joined.fetch_add(1, std::memory_order_seq_cst);
      if (TakePlace()) Work();
      if (joined.fetch_sub(1, std::memory_order_seq_cst) == 1) joined.notify_all();
    }
  }

  void WaitForJobAfter(std::uint32_t seen) const {
    constexpr auto WatchTime = std::chrono::microseconds(300);
    const auto until = std::chrono::steady_clock::now() + WatchTime;
    while (jobsStarted.load(std::memory_order_acquire) == seen) {
      if (std::chrono::steady_clock::now() >= until) {
        jobsStarted.wait(seen, std::memory_order_acquire);
        return;
      }
      for (int i = 0; i < 64; ++i) Relax();
    }
  }

  static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }

  bool TakePlace() {
    int free = places.load(std::memory_order_acquire);
    while (free > 0) {
      if (places.compare_exchange_weak(free, free - 1, std::memory_order_acquire)) return true;
    }
    return false;
  }

  void Work() {
    insideBody = true;
    for (std::size_t i = next++; i < jobCount; i = next++) {
      try {
        (*job)(i);
      } catch (...) {
        const std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
    insideBody = false;
  }

  std::mutex runMutex;
  const std::function<void(std::size_t)>* job = nullptr;
  std::size_t jobCount = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<int> places{0};
  std::atomic<int> joined{0};
  std::atomic<std::uint32_t> jobsStarted{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  const std::size_t count;
  const pid_t owner;
};

void RunInline(std::size_t count, const std::function<void(std::size_t)>& body) {
  std::exception_ptr failure;
  for (std::size_t i = 0; i < count; ++i) {
    try {
      body(i);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t maxThreads) {
  if (count <= 1 || maxThreads == 1 || insideBody) return RunInline(count, body);
  Helpers& helpers = Helpers::Shared();
  if (!helpers.InThisProcess()) return RunInline(count, body);
  helpers.Run(count, body, maxThreads == 0 ? helpers.Count() + 1 : maxThreads);
}

}  // namespace Engine
