#include "platform/engine/system/parallel_for.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

// Set on a thread while it runs a body, so that a ParallelFor inside one runs inline.
thread_local bool insideBody = false;

// Helpers that sleep between jobs. A job is open from its start until the caller has finished its own
// loop; a helper joins only an open job, and the caller waits only for helpers that joined. They live
// until the process ends, never joined, so that a forked child, which has none of them, can exit; in
// such a child every job runs on the caller.
class Helpers {
 public:
  static Helpers& Shared() {
    static Helpers* helpers = new Helpers();
    return *helpers;
  }

  void Run(std::size_t count, const std::function<void(std::size_t)>& body, std::size_t maxThreads) {
    const std::lock_guard oneJob(runMutex);
    {
      const std::lock_guard lock(mutex);
      job = &body;
      jobCount = count;
      next = 0;
      failure = nullptr;
      places = std::min(maxThreads, count) - 1;
      open = true;
    }
    wake.notify_all();
    Work();
    std::unique_lock lock(mutex);
    open = false;
    finished.wait(lock, [this] { return joined == 0; });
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
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return open && places > 0; });
      --places;
      ++joined;
      lock.unlock();
      Work();
      lock.lock();
      if (--joined == 0) finished.notify_all();
    }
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
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable finished;
  const std::function<void(std::size_t)>* job = nullptr;
  std::size_t jobCount = 0;
  std::atomic<std::size_t> next{0};
  std::size_t places = 0;
  std::size_t joined = 0;
  bool open = false;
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
