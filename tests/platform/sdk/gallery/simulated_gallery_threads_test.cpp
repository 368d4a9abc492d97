/*
 * Checks that several saves requested in one go are answered on the main thread and in the order
 * of the requests. The callbacks note the thread they run on and the name of the file saved, while
 * the test steps frames to let the answers through.
 */
#include <gtest/gtest.h>

#include <atomic>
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
    // Atomic because a callback on the wrong thread would write it while the main thread runs on.
    std::atomic<bool> offMain{false};
    for (const char* name : {"a.png", "b.png", "c.png"})
      gallery.SaveImageToGallery(std::vector<std::uint8_t>(50000, 9), "Slate", name,
                                 [&, mainThread](bool success, const std::string& path) {
                                   if (std::this_thread::get_id() != mainThread) offMain = true;
                                   if (success) answered.push_back(std::filesystem::path(path).filename().string());
                                 });
    for (int frame = 0; frame < 10; ++frame) frames.Frames(1);
    EXPECT_FALSE(offMain);
    EXPECT_EQ(answered, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  }
  Environment::Reset();
}

}  // namespace
}  // namespace Sdk::Gallery
