#pragma once

#include <algorithm>
#include <memory>

#include "platform/engine/core/application.h"
#include "platform/engine/core/clock.h"

namespace Orvane::Base::Ads::Testing {

// The real frame loop on a clock the test moves: frames 1/8 s apart (exact in binary, so timers
// fire on the frame they are due), and a last frame exactly at the time asked for.
class AdsTimeLine {
 public:
  static constexpr double Step = 0.125;

  AdsTimeLine() : clock_(new SetClock), application_(std::unique_ptr<Engine::IClock>(clock_)) {}

  void RunUntil(double time) {
    while (clock_->next < time) {
      clock_->next = std::min(clock_->next + Step, time);
      application_.RunFrame();
    }
  }
  void RunFor(double seconds) { RunUntil(clock_->next + seconds); }
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) RunFor(Step);
  }
  double Now() const { return clock_->next; }
  Engine::Application& application() { return application_; }

 private:
  struct SetClock final : Engine::IClock {
    double next = 0.0;
    double previous = 0.0;
    Engine::FrameTick NextFrame(int) override {
      const Engine::FrameTick tick{next, static_cast<float>(next - previous)};
      previous = next;
      return tick;
    }
    // Time stands still within a frame, as on the virtual clock.
    double Now() const override { return previous; }
  };

  SetClock* clock_;  // owned by the application
  Engine::Application application_;
};

}  // namespace Orvane::Base::Ads::Testing
