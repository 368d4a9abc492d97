#include "platform/reactive/main_thread_dispatcher.h"

#include <cstddef>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace Rx {

namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> actions;
};

// Never destroyed, on purpose: any thread may post at any time, a worker finishing its last answer
// as the process exits among them, so no owner could know when the last post is done.
Queue& TheQueue() {
  static Queue* const queue = new Queue;
  return *queue;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
  auto& queue = TheQueue();
  const std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::PendingCount() {
  auto& queue = TheQueue();
  const std::lock_guard lock(queue.mutex);
  return queue.actions.size();
}

void MainThreadDispatcher::Drain() {
  auto& queue = TheQueue();
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard lock(queue.mutex);
    batch.swap(queue.actions);
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    try {
      batch[i]();
    } catch (...) {
      // The rest of the batch goes back to the front of the queue rather than being lost.
      const std::lock_guard lock(queue.mutex);
      queue.actions.insert(queue.actions.begin(),
                           std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                           std::make_move_iterator(batch.end()));
      throw;
    }
  }
}

void MainThreadDispatcher::Clear() {
  auto& queue = TheQueue();
  std::vector<std::function<void()>> dropped;
  {
    const std::lock_guard lock(queue.mutex);
    dropped.swap(queue.actions);
  }
  // Destroyed outside the lock: an action's captures may post in their destructors.
}

}  // namespace Rx
