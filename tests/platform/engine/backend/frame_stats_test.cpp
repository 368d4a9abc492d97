/*
 * Times three frames of known sleep with FrameStats, then reads its output file back and checks
 * the number and duration on each line.
 */
#include "platform/engine/backend/sdl/frame_stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/backend/render/sdl_handles.h"
#include "tests/support/scratch_dir.h"

namespace Engine::Backend {
namespace {

TEST(FrameStatsTest, WritesEachFrameNumberedWithTheMillisecondsItWorked) {
  ScratchDir dir;
  {
    FrameStats stats(dir / "frames.txt");
    // The middle frame does no work, so its line shows most clearly whether the waits between
    // frames are counted.
    for (int sleep : {12, 0, 3}) {
      stats.BeginFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
      stats.EndFrame();
      // The wait between frames is not work.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Read while stats is still open, so a line left in a buffer until destruction would be
    // missing.
    std::ifstream written(dir / "frames.txt");
    std::string line;
    ASSERT_TRUE(std::getline(written, line)) << "each line is on disk as soon as its frame ends";
  }
  std::ifstream file(dir / "frames.txt");
  const double slept[] = {12, 0, 3};
  for (int frame = 1; frame <= 3; ++frame) {
    std::string line;
    ASSERT_TRUE(std::getline(file, line)) << "frame " << frame;
    std::istringstream fields(line);
    int number = 0;
    double milliseconds = -1;
    std::string rest;
    fields >> number >> milliseconds >> rest;
    EXPECT_EQ(number, frame) << line;
    // A sleep lasts at least as long as asked, which gives the lower bound. Counting the 100 ms
    // wait would break the upper one: frame 1 must lie between 12 and 112 ms.
    EXPECT_GE(milliseconds, slept[frame - 1]) << line;
    EXPECT_LT(milliseconds, slept[frame - 1] + 100) << line;
    EXPECT_TRUE(rest.empty()) << line;
  }
  std::string extra;
  EXPECT_FALSE(std::getline(file, extra));
}

TEST(FrameStatsTest, AFileThatCannotBeWrittenIsAnError) {
  ScratchDir dir;
  // The parent folders do not exist, and the constructor reports that at once instead of waiting
  // for the first frame.
  EXPECT_THROW(FrameStats(dir / "no" / "such" / "folder.txt"), BackendException);
}

}  // namespace
}  // namespace Engine::Backend
