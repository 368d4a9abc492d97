#pragma once

#include <memory>

#include "platform/engine/core/application.h"
#include "platform/engine/core/clock.h"

namespace Orvane::Testing {

// Frames of a fixed length of choice, through the real frame loop; on the wall clock or not, as asked.
class FixedStepClock final : public Engine::IClock {
 public:
  explicit FixedStepClock(float step, bool wallTime = false) : step_(step), wallTime_(wallTime) {}
  Engine::FrameTick NextFrame(int) override {
    ++frames_;
    return {Now(), step_};
  }
  double Now() const override { return frames_ * static_cast<double>(step_); }
  bool KeepsWallTime() const override { return wallTime_; }

 private:
  float step_;
  bool wallTime_;
  long frames_ = 0;
};

class FrameStepper {
 public:
  explicit FrameStepper(float step = 1.0f / 60.0f, bool wallTime = false)
      : application_(std::make_unique<FixedStepClock>(step, wallTime)) {}
  void Frames(int count) { application_.RunFrames(count); }
  Engine::Application& application() { return application_; }

 private:
  Engine::Application application_;
};

}  // namespace Orvane::Testing
