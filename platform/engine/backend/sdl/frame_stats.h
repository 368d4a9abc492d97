#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace Engine::Backend {

// One line a frame, "<frame> <milliseconds>", with the frame numbered from 1 and the time the frame worked:
// from taking its first event to the end of presenting it, the clock's wait for the next frame left out.
// Written line by line, so that a window that is killed still leaves every frame it finished.
class FrameStats {
 public:
  // Throws BackendException when the file cannot be written.
  explicit FrameStats(const std::filesystem::path& file);

  void BeginFrame() { begin_ = Clock::now(); }
  void EndFrame();

 private:
  using Clock = std::chrono::steady_clock;

  std::ofstream out_;
  Clock::time_point begin_;
  std::uint64_t frame_ = 0;
};

}  // namespace Engine::Backend
