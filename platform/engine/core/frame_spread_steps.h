#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/reactive/disposable.h"

namespace Engine {

// Work of several steps that together would make one frame of the window too long. In wall time the
// steps run one a frame, from the next frame on; on virtual time (headless runs, tests) they run at
// once, since no frame there is seen to take long. Steps not yet run are dropped with the object.
// Main thread only.
class FrameSpreadSteps {
 public:
  using Step = std::function<void()>;

  FrameSpreadSteps() = default;
  ~FrameSpreadSteps();
  FrameSpreadSteps(const FrameSpreadSteps&) = delete;
  FrameSpreadSteps& operator=(const FrameSpreadSteps&) = delete;

  // Replaces any steps still waiting.
  void Run(std::deque<Step> steps);
  // Runs the steps still waiting, now.
  void Finish();
  bool Pending() const { return !steps_.empty(); }

 private:
  void ScheduleNext();
  void RunNext();
  void Cancel();

  std::deque<Step> steps_;
  std::shared_ptr<Rx::IDisposable> next_;
};

}  // namespace Engine
