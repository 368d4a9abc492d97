#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// A few threads, one for each processor beside the caller's, started when first used and kept for the
// run, so that large work split into parts (compressing the stripes of an image) pays no thread start.
class WorkerPool {
 public:
  // The pool of the process: as many threads as std::thread::hardware_concurrency, less the caller's own.
  static WorkerPool& Shared();

  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The threads that share the work, the caller's included.
  unsigned Concurrency() const { return static_cast<unsigned>(threads_.size()) + 1; }

  // Calls part(0) ... part(count - 1), on the pool's threads and the caller's, and returns when all are
  // done. Any thread may call it, also while another call runs. The first exception a part throws is
  // rethrown here, once every part has ended.
  void Run(std::size_t count, const std::function<void(std::size_t)>& part);

 private:
  struct Job;

  void Serve();
  void RunNextPart(Job& job, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace Engine
