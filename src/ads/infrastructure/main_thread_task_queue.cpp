/*
 * Hands work from the threads that call Enqueue to the one that calls RunNext, with one mutex
 * guarding the deque.
 */
#include "src/ads/infrastructure/main_thread_task_queue.h"

#include <utility>

namespace Orvane::Base::Ads::Infrastructure {

void MainThreadTaskQueue::Enqueue(std::function<void()> action) {
  if (!action) return;
  const std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

bool MainThreadTaskQueue::RunNext() {
  std::function<void()> action;
  {
    const std::lock_guard lock(mutex_);
    if (actions_.empty()) return false;
    action = std::move(actions_.front());
    actions_.pop_front();
  }
  // The entry has already left the queue, so one that throws is not run again.
  action();
  return true;
}

std::size_t MainThreadTaskQueue::Count() const {
  const std::lock_guard lock(mutex_);
  return actions_.size();
}

}  // namespace Orvane::Base::Ads::Infrastructure
