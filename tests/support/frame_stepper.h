#pragma once

#include <memory>

#include "platform/engine/core/application.h"
#include "platform/engine/core/clock.h"

namespace Orvane::Testing {

// Frames of a fixed length of choice, through the real frame loop.
class FixedStepClock final : public Engine::IClock {
 public:
  explicit FixedStepClock(float step) : step_(step) {}
  Engine::FrameTick NextFrame(int) override {
    ++frames_;
    return {Now(), step_};
  }
  double Now() const override { return frames_ * static_cast<double>(step_); }

 private:
  float step_;
  long frames_ = 0;
};

class FrameStepper {
 public:
  explicit FrameStepper(float step = 1.0f / 60.0f) : application_(std::make_unique<FixedStepClock>(step)) {}
  void Frames(int count) { application_.RunFrames(count); }
  Engine::Application& application() { return application_; }

 private:
  Engine::Application application_;
};

}  // namespace Orvane::Testing
