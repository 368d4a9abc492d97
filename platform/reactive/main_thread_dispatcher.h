#pragma once

#include <cstddef>
#include <functional>

namespace Rx {

// Hands work from any thread to the main thread: each posted action runs once, in posting order,
// at the end of the next frame (FrameScheduler::RunFrame).
class MainThreadDispatcher {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> action);

  // How many posted actions are still waiting to run; safe from any thread.
  static std::size_t PendingCount();

 private:
  friend class FrameScheduler;

  // Runs what was posted before this call; actions posted meanwhile wait for the next drain.
  static void Drain();
  static void Clear();
};

}  // namespace Rx
