#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Orvane::Base::Ads::Infrastructure {

// First in, first out. SDK threads append; the main thread takes one entry at a time. An entry
// runs outside the lock, so it may append again.
class MainThreadTaskQueue {
 public:
  // Safe from any thread. An empty action is not queued.
  void Enqueue(std::function<void()> action);
  // Main thread: runs the oldest entry, if there is one, and answers whether there was.
  bool RunNext();
  // Safe from any thread.
  std::size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

}  // namespace Orvane::Base::Ads::Infrastructure
