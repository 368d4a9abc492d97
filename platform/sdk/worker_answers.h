#pragma once

#include <functional>
#include <memory>

namespace Sdk {

// How the simulated suite answers: like the real one, from a thread of its own, and yet the same on
// every headless run. A request made on any thread reaches the main thread first; from there the
// answer is due after its delay on the frame clock. When it is due, the main thread hands it to the
// suite's one worker thread, from inside the frame's main-thread work, and announces it to the
// headless frame loop, which waits for it before the next frame. So what the answer posts back to
// the main thread always arrives in the same frame, and answers due together run one after the
// other in the order they were asked for.
class WorkerAnswers {
 public:
  // `now` is the frame time at which the answer was handed to the worker.
  using Work = std::function<void(double now)>;

  WorkerAnswers();
  // Waits for the answer that is running, if any; answers not yet handed over are dropped.
  ~WorkerAnswers();
  WorkerAnswers(const WorkerAnswers&) = delete;
  WorkerAnswers& operator=(const WorkerAnswers&) = delete;

  // Safe from any thread.
  void Deliver(double delaySeconds, Work work);

 private:
  class Worker;
  std::shared_ptr<Worker> worker_;
};

}  // namespace Sdk
