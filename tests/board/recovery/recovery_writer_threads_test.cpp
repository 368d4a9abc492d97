/*
 * Drives a RecoveryWriter and reads back the board and note it leaves on disk. Keep hands a board
 * over and a worker thread writes the files, so a test calls Settle or WaitForWrites, or lets the
 * writer go away, before it looks for them. A failed write is posted to the main thread and
 * reaches OnKeepFailed when a frame is stepped. Each board carries a number in its first pixel,
 * which tells which of several boards in a row is the one on disk.
 */
#include "src/board/recovery/recovery_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/pending_answers.h"
#include "platform/engine/texture/png_codec.h"
#include "tests/support/frame_stepper.h"
#include "tests/support/odd_entries.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/store_failures.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Core::Snapshot;
using Services::BoardOwner;
using Services::KeptState;
using Services::StoredProjectRef;

constexpr int Width = 64;
constexpr int Height = 48;

// A board that tells its number by the red and green of its first pixel.
Snapshot Numbered(int number) {
  std::vector<Engine::Color32> pixels(Width * Height, Engine::Color32(255, 255, 255, 255));
  // The low byte goes to red and the next to green, so 300 becomes 44 and 1, and KeptNumber gets
  // 44 | (1 << 8) = 300 back.
  pixels[0] = Engine::Color32(static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8), 7, 255);
  return std::make_shared<const std::vector<Engine::Color32>>(std::move(pixels));
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every write handed over so far is done.
void WaitForWrites() {
  // The largest double as the time makes an answer due whatever its own time is; ten seconds bound
  // the wait. A timeout fails the test, but the assert returns from this helper and not from its
  // caller.
  ASSERT_TRUE(Engine::WaitForDueAnswers(std::numeric_limits<double>::max(), std::chrono::seconds(10)));
}

class RecoveryWriterTest : public ::testing::Test {
 protected:
  // The number of the kept board, or nothing when none is kept.
  std::optional<int> KeptNumber() const {
    if (!std::filesystem::exists(files.Board())) return std::nullopt;
    const std::string png = ReadText(files.Board());
    const auto image =
        Engine::PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    EXPECT_EQ(image.width, Width);
    EXPECT_EQ(image.height, Height);
    EXPECT_EQ(image.format, Engine::TextureFormat::RGB24) << "as a board texture keeps it";
    return image.pixels[0] | (image.pixels[1] << 8);
  }
  // Collects the reasons told during one frame. Subscribing comes before the frame, as the reasons
  // are delivered then, and the handler refers to the local vector, so it is taken off before the
  // vector goes out of scope.
  std::vector<std::string> Told(RecoveryWriter& writer) {
    std::vector<std::string> told;
    const auto handle = writer.OnKeepFailed().Subscribe([&](const std::string& reason) { told.push_back(reason); });
    frames.Frames(1);  // what the worker posted reaches the main thread
    writer.OnKeepFailed().Unsubscribe(handle);
    return told;
  }

  ScratchDir data;
  RecoveryFiles files{data.Path()};
  Engine::LogCapture log;
  Orvane::Testing::FrameStepper frames;
};

// The record reaches 6 and the highest number met is 4, so the first drawing gets 7, one above the
// larger. The number belongs to the drawing: both boards are kept under 7 although the owner
// changes.
TEST_F(RecoveryWriterTest, EveryBoardOfADrawingLandsWithItsNumberAndTheNextDrawingTakesTheNextNumber) {
  RecoveryWriter writer(files, Width, Height, {StoredBoards::Parse("6"), 4, false});
  EXPECT_EQ(writer.StoredMark(), std::nullopt) << "nothing kept yet";
  struct Case {
    BoardOwner owner;
    std::string note;
  };
  const Case cases[] = {
      {std::nullopt, R"({"id":7,"drawing":"new"})"},
      {StoredProjectRef{3, "3f9a1"}, R"({"id":7,"drawing":"stored","projectIndex":3,"projectName":"3f9a1"})"},
  };
  int number = 0;
  for (const auto& [owner, note] : cases) {
    SCOPED_TRACE(note);
    writer.Keep(Numbered(++number), owner);
    WaitForWrites();
    EXPECT_EQ(KeptNumber(), number);
    EXPECT_EQ(ReadText(files.Note()), note);
    EXPECT_EQ(RecoveryFiles::ReadNote(ReadText(files.Note())), (KeptNote{7, owner, ""}));
    EXPECT_EQ(writer.Settle(), KeptState::Latest);
  }
  // This is the mark the store saves with the drawing; a later start that finds a note with 7 then
  // removes the files and stores nothing.
  ASSERT_TRUE(writer.StoredMark());
  EXPECT_EQ(writer.StoredMark()->key, "recovery/stored");
  EXPECT_EQ(writer.StoredMark()->value, "7");

  // Discard ends the drawing. Were the next one kept under 7 again, the saved mark would already
  // count it as stored and a start would drop it.
  writer.Discard();
  EXPECT_EQ(writer.Settle(), KeptState::Nothing);
  writer.Keep(Numbered(9), std::nullopt);
  WaitForWrites();
  EXPECT_EQ(ReadText(files.Note()), R"({"id":8,"drawing":"new"})");
  EXPECT_FALSE(std::filesystem::exists(files.Board().string() + ".tmp")) << "nothing staged is left behind";
  EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

// What stands where a write goes (the files, their staged names, the folder) is moved aside with one
// line saying what it is, never written through; the board lands.
TEST_F(RecoveryWriterTest, AWriteSetsAsideWhateverStandsInItsWayAndNeverWritesThroughIt) {
  ScratchDir elsewhere;
  const std::string names[] = {"board.png", "board.json", "board.png.tmp", "board.json.tmp", "recovery"};
  for (const std::string& name : names) {
    for (const auto& row : Orvane::Testing::Oddities()) {
      SCOPED_TRACE(std::string(row.what) + " as " + name);
      for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove_all(entry);
      log.Clear();
      const Orvane::Testing::Outside outside(elsewhere / name);
      const bool folder = name == "recovery";
      const auto path = folder ? files.Folder() : files.Folder() / name;
      std::filesystem::create_directories(files.Folder());
      // Leaves the name free while its parent stands; remove can take the folder because it is
      // still empty.
      if (folder) std::filesystem::remove(files.Folder());
      std::string why;
      std::string described = row.described;
      if (folder && row.oddity == Orvane::Testing::Oddity::Folder) {
        std::ofstream(path) << "a file";  // a folder is what belongs there
        described = "a file";
      } else if (!outside.Make(row.oddity, path, why)) {
        std::cerr << "skipped " << row.what << ": " << why << '\n';
        continue;
      }

      RecoveryWriter writer(files, Width, Height);
      writer.Keep(Numbered(5), std::nullopt);
      EXPECT_EQ(writer.Settle(), KeptState::Latest);

      EXPECT_EQ(KeptNumber(), 5);
      EXPECT_TRUE(outside.Untouched());
      const auto warnings = log.Messages(Engine::LogLevel::Warning);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings.front().find(path.string() + " is " + described), std::string::npos) << warnings.front();
      EXPECT_NE(warnings.front().find("set aside as " + path.string() + ".damaged-1"), std::string::npos);
      EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
    }
  }
}

// There is no wait between the boards, so new ones can arrive while an earlier one is being
// written. Those in between may or may not reach the disk; the last one must.
TEST_F(RecoveryWriterTest, BoardsKeptInARowEndWithTheLatestOnDisk) {
  RecoveryWriter writer(files, Width, Height);
  for (int number = 1; number <= 200; ++number) writer.Keep(Numbered(number), std::nullopt);
  EXPECT_EQ(writer.Settle(), KeptState::Latest) << "Settle waits for the writes";
  EXPECT_EQ(KeptNumber(), 200);
}

// Keep and Discard follow each other without a wait, so the discard can meet the write waiting,
// under way or done; fifty rounds give each of these a chance. Waiting afterwards lets a late
// write show itself before the files are looked for.
TEST_F(RecoveryWriterTest, ADiscardRemovesTheBoardAndNoWriteHandedOverBeforeItComesBack) {
  RecoveryWriter writer(files, Width, Height);
  writer.Keep(Numbered(1), std::nullopt);
  WaitForWrites();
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

// Nothing settles or discards here, so the destructor has to finish the writing before it returns.
TEST_F(RecoveryWriterTest, GoingAwayWritesTheBoardStillWaiting) {
  {
    RecoveryWriter writer(files, Width, Height);
    for (int number = 1; number <= 5; ++number) writer.Keep(Numbered(number), std::nullopt);
  }
  EXPECT_EQ(KeptNumber(), 5);
}

// Keep itself throws to its caller: for 10 pixels where 64 x 48 = 3072 are needed, and for no
// board at all.
TEST_F(RecoveryWriterTest, ABoardOfAnotherSizeIsRefused) {
  RecoveryWriter writer(files, Width, Height);
  EXPECT_THROW(writer.Keep(std::make_shared<const std::vector<Engine::Color32>>(10), std::nullopt),
               Engine::ArgumentException);
  EXPECT_THROW(writer.Keep(nullptr, std::nullopt), Engine::ArgumentException);
}

// Each way the recovery file can fail to be written is logged, told to the main thread in a few words,
// leaves nothing staged, and is what Settle says; a later board that lands makes it an earlier one.
TEST_F(RecoveryWriterTest, AWriteThatFailsIsToldOnTheMainThreadAndLeavesNothingStaged) {
  struct Case {
    const char* what;
    // Sets the failure up while it lives; made before the writer, so that its thread has it too.
    std::function<std::shared_ptr<void>(const std::filesystem::path& data)> fail;
    std::string told;
  };
  // The pointer works as a guard: its deleter gives the mode back when the last owner lets go, and
  // the int is there just to be owned. The folder is made first, because each case begins by
  // removing the recovery folder.
  const auto writeProtected = [](const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
    return std::shared_ptr<void>(new int, [folder](int* unused) {
      ::chmod(folder.c_str(), 0755);
      delete unused;
    });
  };
  // In the second case the recovery folder is missing and cannot be made inside the protected data
  // folder, which is told in the same words as a folder that refuses the write.
  const Case cases[] = {
      {"a write-protected recovery folder",
       [&](const std::filesystem::path& data) { return writeProtected(data / "recovery"); },
       "the recovery folder cannot be written"},
      {"a write-protected data folder", [&](const std::filesystem::path& data) { return writeProtected(data); },
       "the recovery folder cannot be written"},
      {"a full disk", [](const std::filesystem::path&) { return std::make_shared<Orvane::Testing::NoRoomToWrite>(); },
       "the disk is full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(files.Folder());
    log.Clear();
    // As the application's own user: root writes past mode bits.
    const Orvane::Testing::WithoutPermissionOverride asAUser;
    auto failing = c.fail(data.Path());
    RecoveryWriter writer(files, Width, Height);

    writer.Keep(Numbered(1), std::nullopt);
    // Lost, since no board is on disk at all; when the third board fails below, the second is
    // still there and the answer is Earlier.
    EXPECT_EQ(writer.Settle(), KeptState::Lost);
    EXPECT_EQ(writer.Failure(), c.told);
    EXPECT_EQ(Told(writer), std::vector<std::string>{c.told});
    ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Error).front().find("BoardRecovery -> the board could not be kept"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(files.Board().string() + ".tmp")) << "no empty staged file";
    EXPECT_FALSE(std::filesystem::exists(files.Note().string() + ".tmp"));

    // Ends the failure under a living writer, which has to recover by itself with its next board.
    failing.reset();
    writer.Keep(Numbered(2), std::nullopt);
    EXPECT_EQ(writer.Settle(), KeptState::Latest);
    EXPECT_EQ(writer.Failure(), "");
    EXPECT_TRUE(Told(writer).empty());
    {
      const Orvane::Testing::NoRoomToWrite full;
      writer.Keep(Numbered(3), std::nullopt);
      EXPECT_EQ(writer.Settle(), KeptState::Earlier);
    }
    EXPECT_EQ(KeptNumber(), 2);
    // Comes before Told steps the frame, while the third board's failure is not yet delivered.
    writer.Discard();
    EXPECT_TRUE(Told(writer).empty()) << "a failure of a drawing no longer open is not told";
  }
}

// Files that hold a drawing the store does not have are never written over, and they stay when the
// next drawing is stored.
TEST_F(RecoveryWriterTest, FilesHoldingADrawingNotStoredAreLeftForTheNextStart) {
  struct Case {
    const char* what;
    RecoveryWriter::Start start;
    std::function<void(RecoveryWriter&)> hold;
  };
  // Both cases end with board 1 on disk and held: in the first the start says so, in the second
  // the writer keeps it again and Leave holds it.
  const Case cases[] = {
      {"the start could not store them", {{}, 1, true}, [](RecoveryWriter&) {}},
      {"the user left the drawing unstored", {},
       [](RecoveryWriter& writer) {
         writer.Keep(Numbered(1), std::nullopt);
         writer.Leave();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(files.Folder());
    {
      RecoveryWriter killed(files, Width, Height);
      killed.Keep(Numbered(1), std::nullopt);
    }
    RecoveryWriter writer(files, Width, Height, c.start);
    c.hold(writer);
    EXPECT_EQ(writer.Unstored().keptIn, files.Board());

    writer.Keep(Numbered(2), std::nullopt);
    EXPECT_EQ(Told(writer), std::vector<std::string>{"the recovery file holds another drawing that is not stored yet"});
    EXPECT_EQ(writer.StoredMark(), std::nullopt) << "no mark may count the held board as stored";
    EXPECT_EQ(writer.Settle(), KeptState::Lost);
    EXPECT_EQ(writer.Failure(), "the recovery file holds another drawing that is not stored yet");
    // Discard would otherwise remove the files; here they hold another drawing than the one it
    // ends, so board 1 must stay.
    writer.Discard();  // the next drawing was stored
    WaitForWrites();
    EXPECT_EQ(KeptNumber(), 1);
    EXPECT_EQ(writer.Unstored().keptIn, files.Board());
    EXPECT_FALSE(writer.Unstored().lost);
  }
}

// Unstored answers two things: keptIn, the file where a drawing the store lacks can be found, and
// lost, whether such a drawing has no file that holds it.
TEST_F(RecoveryWriterTest, TheEndOfTheRunTellsWhatItLeavesUnstored) {
  RecoveryWriter writer(files, Width, Height);
  EXPECT_EQ(writer.Unstored().keptIn, std::nullopt);
  writer.Keep(Numbered(1), std::nullopt);
  EXPECT_EQ(writer.Unstored().keptIn, files.Board()) << "a drawing open and not stored";
  writer.Discard();
  EXPECT_EQ(writer.Unstored().keptIn, std::nullopt);
  EXPECT_FALSE(writer.Unstored().lost);
  {
    const Orvane::Testing::NoRoomToWrite full;
    writer.Keep(Numbered(2), std::nullopt);
    // Settled inside the block, so that the write is tried while there is no room.
    writer.Settle();
  }
  EXPECT_TRUE(writer.Unstored().lost);
  writer.Leave();
  EXPECT_TRUE(writer.Unstored().lost) << "left, and nothing held it";
}

}  // namespace
}  // namespace Tabula::Slate::Infrastructure
