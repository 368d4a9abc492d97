#include "platform/engine/system/worker_pool.h"

#include <algorithm>
#include <exception>

namespace Engine {

// Parts are handed out one at a time, in order, to whichever thread asks next.
struct WorkerPool::Job {
  const std::function<void(std::size_t)>* part = nullptr;
  std::size_t count = 0;
  std::size_t next = 0;      // the next part to hand out; guarded by the pool's mutex
  std::size_t finished = 0;  // guarded by the pool's mutex
  std::exception_ptr failure;
  std::condition_variable done;
};

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(std::max(std::thread::hardware_concurrency(), 1u) - 1);
  return pool;
}

WorkerPool::WorkerPool(unsigned threads) {
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

// Takes the next part of the job, which must have one left, and runs it with the mutex released.
void WorkerPool::RunNextPart(Job& job, std::unique_lock<std::mutex>& lock) {
  const std::size_t index = job.next++;
  if (job.next == job.count) std::erase_if(jobs_, [&](const auto& queued) { return queued.get() == &job; });
  lock.unlock();
  std::exception_ptr failure;
  try {
    (*job.part)(index);
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  if (failure && !job.failure) job.failure = failure;
  if (++job.finished == job.count) job.done.notify_all();
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& part) {
  if (count == 0) return;
  if (count == 1 || threads_.empty()) {
    for (std::size_t index = 0; index < count; ++index) part(index);
    return;
  }
  auto job = std::make_shared<Job>();
  job->part = &part;
  job->count = count;
  std::unique_lock lock(mutex_);
  jobs_.push_back(job);
  wake_.notify_all();
  // The caller works on its own job until every part is handed out, then waits for the others.
  while (job->next < count) RunNextPart(*job, lock);
  job->done.wait(lock, [&] { return job->finished == count; });
  if (job->failure) std::rethrow_exception(job->failure);
}

void WorkerPool::Serve() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    // Held while its part runs: the caller may return as soon as the last part is done.
    std::shared_ptr<Job> job = jobs_.front();
    RunNextPart(*job, lock);
  }
}

}  // namespace Engine
