/*
 * Checks that a RecoveryWriter brings boards to disk through writes that finish after Keep
 * returns. Tests hand over numbered boards, wait for the outstanding writes and then decode the
 * PNG to see which number landed. They also cover a discard that meets a pending write, a writer
 * destroyed with work left, and input or folders it cannot use.
 */
#include "src/board/recovery/recovery_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/pending_answers.h"
#include "platform/engine/texture/png_codec.h"
#include "tests/support/scratch_dir.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Core::Snapshot;
using Services::BoardOwner;
using Services::StoredProjectRef;

constexpr int Width = 64;
constexpr int Height = 48;

// A board that tells its number by the red and green of its first pixel.
Snapshot Numbered(int number) {
  std::vector<Engine::Color32> pixels(Width * Height, Engine::Color32(255, 255, 255, 255));
  // The low byte goes to red and the next to green: 200 gives (200, 0), 300 would give (44, 1).
  pixels[0] = Engine::Color32(static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8), 7, 255);
  return std::make_shared<const std::vector<Engine::Color32>>(std::move(pixels));
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every write handed over so far is done.
void WaitForWrites() {
  // The largest double as due time covers every pending answer, and ten seconds is the limit. The
  // ASSERT ends this helper and marks the test failed, but the caller runs on.
  ASSERT_TRUE(Engine::WaitForDueAnswers(std::numeric_limits<double>::max(), std::chrono::seconds(10)));
}

class RecoveryWriterTest : public ::testing::Test {
 protected:
  // The number of the kept board, or nothing when none is kept.
  std::optional<int> KeptNumber() const {
    // Nothing kept is a valid answer here, not a failure.
    if (!std::filesystem::exists(files.Board())) return std::nullopt;
    const std::string png = ReadText(files.Board());
    const auto image =
        Engine::PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    EXPECT_EQ(image.width, Width);
    EXPECT_EQ(image.height, Height);
    EXPECT_EQ(image.format, Engine::TextureFormat::RGB24) << "as a board texture keeps it";
    // RGB24 has three bytes per pixel, so bytes 0 and 1 are the red and green of the first pixel,
    // and this reverses Numbered.
    return image.pixels[0] | (image.pixels[1] << 8);
  }

  ScratchDir data;
  RecoveryFiles files{data.Path()};
  Engine::LogCapture log;
};

TEST_F(RecoveryWriterTest, AKeptBoardLandsWithTheNoteOfItsProject) {
  struct Case {
    BoardOwner owner;
    std::string note;
  };
  const Case cases[] = {
      {std::nullopt, R"({"drawing":"new"})"},
      {StoredProjectRef{3, "3f9a1"}, R"({"drawing":"stored","projectIndex":3,"projectName":"3f9a1"})"},
  };
  RecoveryWriter writer(files, Width, Height);
  int number = 0;
  for (const auto& [owner, note] : cases) {
    SCOPED_TRACE(note);
    writer.Keep(Numbered(++number), owner);
    WaitForWrites();
    EXPECT_EQ(KeptNumber(), number);
    EXPECT_EQ(ReadText(files.Note()), note);
    // Reads the note back as well, so the written text and its parser agree on the owner.
    EXPECT_EQ(RecoveryFiles::ReadNote(ReadText(files.Note())), owner);
  }
  EXPECT_FALSE(std::filesystem::exists(files.Board().string() + ".tmp")) << "nothing staged is left behind";
  EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

TEST_F(RecoveryWriterTest, BoardsKeptInARowEndWithTheLatestOnDisk) {
  RecoveryWriter writer(files, Width, Height);
  // No waiting in between, so boards pile up. Just the final state is checked; earlier ones may or
  // may not have reached the disk.
  for (int number = 1; number <= 200; ++number) writer.Keep(Numbered(number), std::nullopt);
  WaitForWrites();
  EXPECT_EQ(KeptNumber(), 200);
}

TEST_F(RecoveryWriterTest, ADiscardRemovesTheBoardAndNoWriteHandedOverBeforeItComesBack) {
  RecoveryWriter writer(files, Width, Height);
  writer.Keep(Numbered(1), std::nullopt);
  WaitForWrites();
  // Repeated because a discard can meet the write at different moments; one round could pass by
  // luck. Boards 2 to 51 are used.
  for (int round = 0; round < 50; ++round) {
    writer.Keep(Numbered(round + 2), std::nullopt);
    writer.Discard();
    WaitForWrites();
    ASSERT_FALSE(KeptNumber().has_value()) << "round " << round;
    ASSERT_FALSE(std::filesystem::exists(files.Note())) << "round " << round;
  }
  writer.Keep(Numbered(99), std::nullopt);
  WaitForWrites();
  EXPECT_EQ(KeptNumber(), 99) << "keeping works again after a discard";
}

TEST_F(RecoveryWriterTest, GoingAwayWritesTheBoardStillWaiting) {
  {
    RecoveryWriter writer(files, Width, Height);
    // No wait follows: leaving the block destroys the writer, and board 5 has to be on disk by the
    // time the destructor returns.
    for (int number = 1; number <= 5; ++number) writer.Keep(Numbered(number), std::nullopt);
  }
  EXPECT_EQ(KeptNumber(), 5);
}

TEST_F(RecoveryWriterTest, ABoardOfAnotherSizeIsRefusedAndAFailedWriteIsLogged) {
  RecoveryWriter writer(files, Width, Height);
  // Ten pixels instead of 64 * 48 = 3072. Wrong input throws in the caller, before any write, so
  // it adds no error line to the count below.
  EXPECT_THROW(writer.Keep(std::make_shared<const std::vector<Engine::Color32>>(10), std::nullopt),
               Engine::ArgumentException);
  EXPECT_THROW(writer.Keep(nullptr, std::nullopt), Engine::ArgumentException);

  // The folder's place is taken by a file: nothing can be written there.
  std::ofstream(files.Folder()) << "not a folder";
  // Unlike wrong input, a failing write does not throw here: it shows up as a single error line
  // once the write has run.
  writer.Keep(Numbered(1), std::nullopt);
  WaitForWrites();
  ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Messages(Engine::LogLevel::Error).front().find("BoardRecovery -> the board could not be kept"),
            std::string::npos);
}

}  // namespace
}  // namespace Tabula::Slate::Infrastructure
