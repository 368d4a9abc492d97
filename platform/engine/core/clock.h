#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Engine {

struct FrameTick {
  double now;   // seconds since the clock started
  float delta;  // seconds since the previous tick
};

// Where the frame loop gets its time from.
class IClock {
 public:
  virtual ~IClock() = default;
  // Blocks as the clock needs to keep the target rate, then answers the new frame's time.
  virtual FrameTick NextFrame(int targetFrameRate) = 0;
  // Seconds since the clock started, now. Safe from any thread.
  virtual double Now() const = 0;
  // Whether frames follow the wall clock, where a long frame shows as a hitch.
  virtual bool KeepsWallTime() const { return false; }
};

// Exactly 1/60 s a frame, whatever the machine does: headless runs and tests are reproducible.
// Time stands still within a frame: Now is the time of the latest frame.
class VirtualClock final : public IClock {
 public:
  static constexpr int FramesPerSecond = 60;
  FrameTick NextFrame(int targetFrameRate) override;
  double Now() const override;

 private:
  std::atomic<std::int64_t> frames_ = 0;
};

// Wall time, sleeping to hold the target frame rate. A stall shows up as one long frame,
// capped so that a breakpoint or a suspended window does not make every timer fire at once.
class RealClock final : public IClock {
 public:
  static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
  RealClock();
  FrameTick NextFrame(int targetFrameRate) override;
  double Now() const override;
  bool KeepsWallTime() const override { return true; }

 private:
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::time_point start_;
  SteadyClock::time_point nextFrame_;
  double previous_ = 0.0;
  bool first_ = true;
};

}  // namespace Engine
