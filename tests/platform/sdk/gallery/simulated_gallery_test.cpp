/*
 * Saves small images through a SimulatedGallery and checks the answer, the file's path and its
 * bytes. The fixture points the process-wide Environment at a scratch folder, each test builds its
 * gallery from a piece of JSON, and Save turns the callback into a return value by running frames.
 * The tests cover the choice of folder, the numbering of taken names, and failures, which must
 * answer false and leave a warning.
 */
#include "platform/sdk/gallery/simulated_gallery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/engine/system/log.h"
#include "platform/sdk/sdk_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/platform/sdk/sdk_frames.h"

namespace Sdk::Gallery {
namespace {

// The callback's two arguments kept together; in an optional, no answer at all stays distinct from
// an answer of failure.
struct Answer {
  bool success;
  std::string path;
};

class SimulatedGalleryTest : public ::testing::Test {
 protected:
  // The members are ready before this body runs, so the scratch folder already exists. The
  // destructor's reset likewise runs before that folder goes, and keeps the configuration from
  // reaching the next test.
  SimulatedGalleryTest() { Environment::Configure(data.Path(), data / "settings"); }
  ~SimulatedGalleryTest() override { Environment::Reset(); }

  // Saves and runs frames until the answer comes.
  std::optional<Answer> Save(SimulatedGallery& gallery, std::vector<std::uint8_t> bytes, std::string fileName) {
    std::optional<Answer> answer;
    gallery.SaveImageToGallery(std::move(bytes), "Slate", std::move(fileName),
                               [&answer](bool success, const std::string& path) {
                                 answer = Answer{success, path};
                               });
    // No frame has run yet, so an answer here would mean the callback was called from within the
    // save itself.
    EXPECT_FALSE(answer) << "the answer comes later";
    // Ten frames of 0.1 s give the answer one second of frame time. If none comes the optional
    // stays empty, which the tests catch with ASSERT_TRUE before reading it.
    for (int frame = 0; frame < 10 && !answer; ++frame) frames.Frames(1);
    return answer;
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static Settings With(const std::string& json) { return Settings("gallery.json", nlohmann::json::parse(json)); }

  // Declared first so that it is destroyed last, after the log capture and the frame loop.
  ScratchDir data;
  Engine::LogCapture log;
  Testing::SdkFrames frames;
};

TEST_F(SimulatedGalleryTest, TheImageGoesIntoItsAlbumUnderThePicturesFolder) {
  SimulatedGallery gallery(With("{}"));
  const auto answer = Save(gallery, {1, 2, 3}, "2024-01-02 03:04:05.png");
  ASSERT_TRUE(answer);
  const auto expected = data / "pictures" / "Slate" / "2024-01-02 03:04:05.png";
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->path, expected.string());
  EXPECT_EQ(Read(expected), std::string("\x01\x02\x03", 3));
}

TEST_F(SimulatedGalleryTest, ATakenNameGetsTheFirstFreeNumberAndNoEarlierImageIsReplaced) {
  SimulatedGallery gallery(With("{}"));
  const auto album = data / "pictures" / "Slate";
  std::filesystem::create_directories(album);
  // Takes number 2 before any save, so the numbering has to step over a file the gallery did not
  // write.
  std::ofstream(album / "2026-01-01 09:00:00 (2).png") << "someone else's";

  std::vector<std::string> names;
  // The first save finds the plain name free. The second finds it taken, and (2) as well, and gets
  // (3); the third gets (4). The number (1) is free throughout and is not used.
  for (const std::uint8_t image : {1, 2, 3}) {
    const auto answer = Save(gallery, {image}, "2026-01-01 09:00:00.png");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->success);
    names.push_back(std::filesystem::path(answer->path).filename().string());
  }
  EXPECT_THAT(names, ::testing::ElementsAre("2026-01-01 09:00:00.png", "2026-01-01 09:00:00 (3).png",
                                            "2026-01-01 09:00:00 (4).png"));
  // Each image is a single byte of its own, so the contents tell which save wrote which file.
  EXPECT_EQ(Read(album / "2026-01-01 09:00:00.png"), "\x01");
  EXPECT_EQ(Read(album / "2026-01-01 09:00:00 (2).png"), "someone else's");
  EXPECT_EQ(Read(album / "2026-01-01 09:00:00 (3).png"), "\x02");
  EXPECT_EQ(Read(album / "2026-01-01 09:00:00 (4).png"), "\x03");
}

TEST_F(SimulatedGalleryTest, APicturesFolderOfTheSettingsIsUsedAsItIsOrInTheDataFolder) {
  ScratchDir elsewhere;
  // An absolute folder is taken as it stands, while the relative "Photos" is resolved against the
  // data folder.
  for (const auto& [settings, folder] :
       {std::pair{With(R"({"picturesDir": ")" + elsewhere.Path().string() + R"("})"), elsewhere.Path()},
        std::pair{With(R"({"picturesDir": "Photos"})"), data / "Photos"}}) {
    SimulatedGallery gallery(settings);
    const auto answer = Save(gallery, {7}, "a.png");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, (folder / "Slate" / "a.png").string());
    EXPECT_EQ(Read(folder / "Slate" / "a.png"), "\x07");
  }
}

TEST_F(SimulatedGalleryTest, TheDesktopsPicturesFolderServesWhenTheSettingsNameNone) {
  ScratchDir desktop;
  // The desktop's folder comes in as the second constructor argument and is only a default:
  // "Photos" in the settings still wins over it.
  for (const auto& [settings, folder] :
       {std::pair{With("{}"), desktop.Path()}, std::pair{With(R"({"picturesDir": "Photos"})"), data / "Photos"}}) {
    SimulatedGallery gallery(settings, desktop.Path());
    const auto answer = Save(gallery, {7}, "a.png");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, (folder / "Slate" / "a.png").string());
    EXPECT_EQ(Read(folder / "Slate" / "a.png"), "\x07");
  }
  // With a desktop folder given, the default folder inside the data folder must not even be
  // created.
  EXPECT_FALSE(std::filesystem::exists(data / "pictures"));
}

TEST_F(SimulatedGalleryTest, EveryFailureAnswersFalseWithAWarningAndWritesNothing) {
  // A plain file under this name makes it impossible to create the album folder beneath it.
  std::ofstream(data / "blocked") << "a file where the pictures folder should be";
  struct Case {
    const char* what;
    Settings settings;
    // False takes the Environment's configuration away before the gallery is built.
    bool configured;
  };
  const Case cases[] = {
      {"a gallery that refuses", With(R"({"failSaves": true})"), true},
      {"a folder that cannot be made", With(R"({"picturesDir": "blocked"})"), true},
      {"no data folder", With("{}"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Nothing configures the Environment again within the loop, so the unconfigured case has to
    // stay last.
    if (!c.configured) Environment::Reset();
    // Cleared for each case, so the single warning counted below belongs to this save.
    log.Clear();
    SimulatedGallery gallery(c.settings);
    const auto answer = Save(gallery, {1}, "a.png");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->path, "");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(data / "pictures"));
}

TEST_F(SimulatedGalleryTest, AnUnknownSettingIsRefused) {
  // No save is needed: the exception has to come while the settings and the gallery are being
  // built, so a misspelt key is not silently ignored.
  EXPECT_THROW(SimulatedGallery(With(R"({"albumDir": "x"})")), SettingsException);
}

}  // namespace
}  // namespace Sdk::Gallery
