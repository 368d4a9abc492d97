#include "platform/engine/system/parallel_for.h"

#include <unistd.h>

#if defined(__linux__)
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>

#include <cerrno>
#endif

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

// Sleeping helpers wait on the count of jobs started, and a job wakes only as many of them as it has
// places: the rest sleep on instead of crowding the processors the job runs on.
#if defined(__linux__)
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

void SleepWhile(std::atomic<std::uint32_t>& word, std::uint32_t value) {
  ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, nullptr, nullptr, 0);
}

void Wake(std::atomic<std::uint32_t>& word, int sleepers) {
  ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, sleepers, nullptr, nullptr, 0);
}
#else
void SleepWhile(std::atomic<std::uint32_t>& word, std::uint32_t value) { word.wait(value); }
void Wake(std::atomic<std::uint32_t>& word, int) { word.notify_all(); }
#endif

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  __asm__ __volatile__("yield");
#else
  std::this_thread::yield();
#endif
}

// Helpers that wait between jobs. A job is open from its start until the caller has finished its own loop;
// a helper joins only an open job, and the caller waits only for helpers that joined. A job has a place for
// each usable processor but the caller's, and only as many helpers are woken for it.
//
// Waking a sleeping thread takes longer than many a job, so some helpers watch for the next job for a while
// before they sleep (the jobs of one operation, such as a thumbnail and then a large image's encoding, come
// in quick succession). A watching helper holds a processor, so at most the usable processors less two
// watch: the caller keeps one and the process's other threads another, and a process on two processors
// wakes its helper every time.
//
// Helpers are started as jobs first need them and live until the process ends, never joined, so that a
// forked child, which has none of them, can exit; in such a child every job runs on the caller.
class Helpers {
 public:
  static Helpers& Shared() {
    static Helpers* helpers = new Helpers();
    return *helpers;
  }

  void Run(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t threads, std::size_t usable) {
    const std::lock_guard oneJob(runMutex);
    const int helping = static_cast<int>(std::min(threads, count)) - 1;
    for (; started < helping; ++started) std::thread([this] { Serve(); }).detach();
    watchers.store(static_cast<int>(usable) - 2, std::memory_order_relaxed);
    job = &body;
    jobCount = count;
    next.store(0, std::memory_order_relaxed);
    failure = nullptr;
    // Releases the job to whoever takes a place.
    places.store(helping, std::memory_order_seq_cst);
    unwoken.store(helping, std::memory_order_seq_cst);
    jobsStarted.fetch_add(1, std::memory_order_seq_cst);
    WakeSome();
    Work();
    places.store(0, std::memory_order_seq_cst);
    AwaitHelpers();
    job = nullptr;
    if (failure) std::rethrow_exception(failure);
  }

  // A forked child has none of the helper threads, and their locks may have been held at the fork.
  bool InThisProcess() const { return ::getpid() == owner; }

 private:
  Helpers() : owner(::getpid()) {}

  // The helpers still at work are usually a wake's time behind the caller, which would lose as long again
  // being woken itself, so it watches for them a little on the processor it holds anyway, then sleeps.
  void AwaitHelpers() {
    constexpr auto WatchTime = std::chrono::microseconds(100);
    const auto until = std::chrono::steady_clock::now() + WatchTime;
    while (joined.load(std::memory_order_seq_cst) != 0 && std::chrono::steady_clock::now() < until) {
      for (int i = 0; i < 16; ++i) Relax();
    }
    for (int present = joined.load(std::memory_order_seq_cst); present != 0;
         present = joined.load(std::memory_order_seq_cst)) {
      joined.wait(present, std::memory_order_seq_cst);
    }
  }

  void Serve() {
    std::uint32_t seen = 0;
    while (true) {
      WaitForJobAfter(seen);
      seen = jobsStarted.load(std::memory_order_seq_cst);
      // Counted before taking a place, so that the caller, once it has closed the job, waits for it.
      joined.fetch_add(1, std::memory_order_seq_cst);
      if (TakePlace()) {
        WakeSome();
        Work();
      }
      if (joined.fetch_sub(1, std::memory_order_seq_cst) == 1) joined.notify_all();
    }
  }

  void WaitForJobAfter(std::uint32_t seen) {
    if (watching.fetch_add(1, std::memory_order_relaxed) < watchers.load(std::memory_order_relaxed)) {
      constexpr auto WatchTime = std::chrono::microseconds(300);
      const auto until = std::chrono::steady_clock::now() + WatchTime;
      while (jobsStarted.load(std::memory_order_seq_cst) == seen && std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < 64; ++i) Relax();
      }
    }
    watching.fetch_sub(1, std::memory_order_relaxed);
    while (jobsStarted.load(std::memory_order_seq_cst) == seen) SleepWhile(jobsStarted, seen);
  }

  // A wake costs the waker microseconds a thread (a fifth of a short job's time, for a dozen helpers woken
  // at once), so the caller wakes two and each helper that takes a place two more, until the job's places
  // are covered.
  void WakeSome() {
    constexpr int Fanout = 2;
    int left = unwoken.load(std::memory_order_seq_cst);
    while (left > 0) {
      const int now = std::min(left, Fanout);
      if (unwoken.compare_exchange_weak(left, left - now, std::memory_order_seq_cst)) {
        Wake(jobsStarted, now);
        return;
      }
    }
  }

  bool TakePlace() {
    int free = places.load(std::memory_order_seq_cst);
    while (free > 0) {
      if (places.compare_exchange_weak(free, free - 1, std::memory_order_seq_cst)) return true;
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
  int started = 0;  // under runMutex
  const std::function<void(std::size_t)>* job = nullptr;
  std::size_t jobCount = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<int> places{0};
  std::atomic<int> joined{0};
  std::atomic<int> unwoken{0};
  std::atomic<std::uint32_t> jobsStarted{0};
  std::atomic<int> watchers{0};
  std::atomic<int> watching{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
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

std::size_t UsableCpuCount() {
#if defined(__linux__)
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
  // The kernel refuses a set smaller than its own, on machines of more processors than cpu_set_t holds.
  for (int cpus = 2 * CPU_SETSIZE; errno == EINVAL && cpus <= 64 * CPU_SETSIZE; cpus *= 2) {
    cpu_set_t* wide = CPU_ALLOC(cpus);
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    const bool read = ::sched_getaffinity(0, size, wide) == 0;
    const int error = errno;
    const int usable = read ? CPU_COUNT_S(size, wide) : 0;
    CPU_FREE(wide);
    if (read) return static_cast<std::size_t>(std::max(usable, 1));
    errno = error;
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t maxThreads) {
  if (count <= 1 || maxThreads == 1 || insideBody) return RunInline(count, body);
  const std::size_t usable = UsableCpuCount();
  if (usable == 1) return RunInline(count, body);
  Helpers& helpers = Helpers::Shared();
  if (!helpers.InThisProcess()) return RunInline(count, body);
  helpers.Run(count, body, maxThreads == 0 ? usable : std::min(maxThreads, usable), usable);
}

}  // namespace Engine
