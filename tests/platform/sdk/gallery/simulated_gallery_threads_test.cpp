/*
 * Checks the gallery's saves across threads: files are written on workers, while answers arrive on
 * the thread that runs the frames. SdkFrames waits before each frame for the answers due by then,
 * so the tests need no sleeps of their own. There is no fixture, so each test configures the
 * Environment first and resets it once the block holding its galleries has ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "platform/sdk/gallery/simulated_gallery.h"
#include "platform/sdk/sdk_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/platform/sdk/sdk_frames.h"

namespace Sdk::Gallery {
namespace {

TEST(SimulatedGalleryThreadsTest, SavesWrittenOnTheWorkerAnswerOnTheMainThreadInOrder) {
  ScratchDir data;
  Environment::Configure(data.Path(), data / "settings");
  Testing::SdkFrames frames;
  {
    SimulatedGallery gallery(Settings("gallery.json", nlohmann::json::object()));
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> answered;
    // Atomic because a callback that did run on a worker would write it from that thread.
    std::atomic<bool> offMain{false};
    for (const char* name : {"a.png", "b.png", "c.png"})
      gallery.SaveImageToGallery(std::vector<std::uint8_t>(50000, 9), "Slate", name,
                                 [&, mainThread](bool success, const std::string& path) {
                                   if (std::this_thread::get_id() != mainThread) offMain = true;
                                   // A failed save leaves its name out, so the comparison below
                                   // catches failures as well as a wrong order.
                                   if (success) answered.push_back(std::filesystem::path(path).filename().string());
                                 });
    for (int frame = 0; frame < 10; ++frame) frames.Frames(1);
    EXPECT_FALSE(offMain);
    EXPECT_EQ(answered, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  }
  Environment::Reset();
}

// Two galleries write from two workers at once, as two savers would: every image gets a file of its
// own under one name and its numbers, and every file holds one whole image.
TEST(SimulatedGalleryThreadsTest, SaversAtOnceNeverShareAName) {
  ScratchDir data;
  Environment::Configure(data.Path(), data / "settings");
  Testing::SdkFrames frames;
  constexpr int SavesEach = 20;
  std::set<std::string> paths;
  {
    SimulatedGallery first(Settings("gallery.json", nlohmann::json::object()));
    SimulatedGallery second(Settings("gallery.json", nlohmann::json::object()));
    int answers = 0;
    for (int save = 0; save < SavesEach; ++save)
      for (SimulatedGallery* gallery : {&first, &second}) {
        // Gives each image a byte of its own: save 0 uses 0 and 1, save 19 uses 38 and 39, so the
        // 40 marks are distinct and fit in a byte.
        const auto mark = static_cast<std::uint8_t>(2 * save + (gallery == &first ? 0 : 1));
        gallery->SaveImageToGallery(std::vector<std::uint8_t>(20000, mark), "Slate", "same.png",
                                    [&](bool success, const std::string& path) {
                                      // Counts failures too, so the frame loop can stop once all
                                      // 40 saves have answered, whatever the outcome.
                                      ++answers;
                                      if (success) paths.insert(path);
                                    });
      }
    for (int frame = 0; frame < 20 && answers < 2 * SavesEach; ++frame) frames.Frames(1);
  }
  Environment::Reset();
  // The set folds equal paths together, so a failed save or a path answered twice leaves fewer
  // than 40.
  ASSERT_EQ(paths.size(), 2u * SavesEach);
  std::set<std::uint8_t> marks;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Stops the test on a short file, and so also keeps bytes[0] below from being read out of an
    // empty one.
    ASSERT_EQ(bytes.size(), 20000u) << path;
    // Looks for a byte unlike the first; finding none means no other image was mixed into the
    // file.
    EXPECT_EQ(bytes.find_first_not_of(bytes[0]), std::string::npos) << path;
    marks.insert(static_cast<std::uint8_t>(bytes[0]));
  }
  // Whole files are not enough, since one image might be stored twice and another lost; 40
  // different marks rule that out.
  EXPECT_EQ(marks.size(), 2u * SavesEach);
}

}  // namespace
}  // namespace Sdk::Gallery
