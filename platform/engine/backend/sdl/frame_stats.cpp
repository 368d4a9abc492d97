/*
 * Times the work between BeginFrame and EndFrame and writes it as one line to a file that is
 * emptied on opening.
 */
#include "platform/engine/backend/sdl/frame_stats.h"

#include <cstdio>

#include "platform/engine/backend/render/sdl_handles.h"

namespace Engine::Backend {

FrameStats::FrameStats(const std::filesystem::path& file) : out_(file, std::ios::out | std::ios::trunc) {
  if (!out_) throw BackendException("Cannot write the frame statistics to " + file.string());
}

void FrameStats::EndFrame() {
  const std::chrono::duration<double, std::milli> work = Clock::now() - begin_;
  // The frame number takes at most 20 digits, which leaves 25 characters for the time.
  char line[48];
  const int length =
      std::snprintf(line, sizeof line, "%llu %.3f\n", static_cast<unsigned long long>(++frame_), work.count());
  out_.write(line, length);
  out_.flush();
}

}  // namespace Engine::Backend
