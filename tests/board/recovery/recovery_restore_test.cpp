/*
 * Puts a kept board and its note on disk, runs RestoreKeptBoard against a real project store and
 * checks where the drawing ends up. It either updates the project the note names, is added as a
 * new one, is set aside as damaged, or stays on disk because the store could not take it. The
 * fixture starts with two projects, so an added drawing lands at index 2.
 */
#include "src/board/recovery/recovery_restore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/system/log.h"
#include "platform/engine/texture/png_codec.h"
#include "tests/landing/project_store.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Engine::Color32;
using Engine::LogLevel;
using Landing::Testing::ProjectStore;
using Services::BoardOwner;
using Services::StoredProjectRef;

constexpr Color32 Kept{0, 0, 250, 255};

// Creates the folder first, as an ofstream does not make missing directories and would fail
// without a sound.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// For number 2 the board is read from "board.png.damaged-2". A missing file gives an empty string,
// which fails the comparison with the original bytes.
std::string ReadAside(const std::filesystem::path& file, int number) {
  std::ifstream in(file.string() + ".damaged-" + std::to_string(number), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string KeptPng() {
  const auto png = ProjectStore::Board(Kept)->EncodeToPNG();
  return {png.begin(), png.end()};
}

// The store is declared before files because files is built from its path; swapping the two would
// read a member that is not yet constructed.
class RecoveryRestoreTest : public ::testing::Test {
 protected:
  RecoveryRestoreTest() { store.Add({"first", "abcde"}); }

  // Writes both files directly, without the writer, so restoring is tested on its own.
  void Keep(const BoardOwner& owner) {
    Write(files.Note(), RecoveryFiles::NoteText(owner));
    Write(files.Board(), KeptPng());
  }
  Color32 BoardOf(int index) const {
    return Color32(store.service->Get(index)->GetBoardTexture()->GetPixel(0, 0));
  }
  // Both files must be gone; a leftover note alone counts as something kept.
  bool NothingKept() const {
    return !std::filesystem::exists(files.Board()) && !std::filesystem::exists(files.Note());
  }

  ProjectStore store;
  RecoveryFiles files{store.Path()};
  Engine::LogCapture log;
};

TEST_F(RecoveryRestoreTest, AKeptBoardUpdatesItsProjectWhenTheStoreStillHasItElseItIsAdded) {
  struct Case {
    const char* what;
    BoardOwner owner;
    bool written;  // the note is there
    // The index that should be overwritten, or nullopt when the board should be added.
    std::optional<int> updated;
    std::string line;
  };
  const Case cases[] = {
      {"a new drawing", std::nullopt, true, std::nullopt, "added as project 2"},
      {"another name at the index", StoredProjectRef{1, "zzzzz"}, true, std::nullopt, "added as project 2"},
      {"an index past the end", StoredProjectRef{5, "abcde"}, true, std::nullopt, "added as project 2"},
      {"a board without its note", std::nullopt, false, std::nullopt, "added as project 2"},
      // Last: it changes the project at index 1.
      {"its project", StoredProjectRef{1, "abcde"}, true, 1, "updated project 1"},
  };
  for (const auto& [what, owner, written, updated, line] : cases) {
    SCOPED_TRACE(what);
    Keep(owner);
    // Covers a board on disk whose note is missing: it counts as a new drawing and not as damage.
    if (!written) std::filesystem::remove(files.Note());
    log.Clear();

    RestoreKeptBoard(files, *store.service);

    EXPECT_TRUE(NothingKept());
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "BoardRecovery -> the drawing left open by the last run was stored: " + line));
    if (updated) {
      // The update changes the pixels but neither the names nor the number of projects.
      EXPECT_EQ(store.Names(), (std::vector<std::string>{"first", "abcde"}));
      EXPECT_EQ(BoardOf(*updated), Kept);
    } else {
      ASSERT_EQ(store.service->Count(), 3);
      EXPECT_TRUE(std::regex_match(store.service->Get(2)->ProjectName(), std::regex("[0-9a-f]{5}")));
      EXPECT_EQ(BoardOf(2), Kept);
      EXPECT_EQ(BoardOf(1), ProjectStore::Shade(1)) << "the project at the index is left alone";
      // Back to two projects, so the next case again expects "added as project 2".
      store.service->Delete(*store.service->Get(2));
    }
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
  }
}

TEST_F(RecoveryRestoreTest, ADamagedKeptBoardIsSetAsideWithOneErrorLineAndTheStoreIsLeftAlone) {
  struct Case {
    const char* what;
    std::string note;
    std::string board;
  };
  const Case cases[] = {
      {"a board that does not decode", RecoveryFiles::NoteText(std::nullopt), "\x89PNG not really"},
      {"a cut board", RecoveryFiles::NoteText(std::nullopt), KeptPng().substr(0, 40)},
      {"a note that is no JSON", "{\"drawing\":", KeptPng()},
      {"a note of no known drawing", R"({"drawing":"stored","projectIndex":"1"})", KeptPng()},
  };
  // Files set aside by earlier cases stay in the folder, so the number grows with each case: 1, 2,
  // 3, 4.
  int aside = 0;
  for (const auto& [what, note, board] : cases) {
    SCOPED_TRACE(what);
    Write(files.Note(), note);
    Write(files.Board(), board);
    log.Clear();

    RestoreKeptBoard(files, *store.service);

    ++aside;
    EXPECT_TRUE(NothingKept());
    // Board and note move together under the same number with their bytes unchanged, even when
    // just one of them is damaged.
    EXPECT_EQ(ReadAside(files.Board(), aside), board);
    EXPECT_EQ(ReadAside(files.Note(), aside), note);
    // One error line for the pair, not one per file.
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error).front().find("board.png.damaged-" + std::to_string(aside)),
              std::string::npos)
        << log.Messages(LogLevel::Error).front();
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"first", "abcde"}));
  }
}

TEST_F(RecoveryRestoreTest, NothingKeptOrANoteAloneStoresNothing) {
  RestoreKeptBoard(files, *store.service);
  // The note names an existing project, which must still keep its own board since there is nothing
  // to replace it with.
  Write(files.Note(), RecoveryFiles::NoteText(StoredProjectRef{1, "abcde"}));
  RestoreKeptBoard(files, *store.service);

  EXPECT_TRUE(NothingKept()) << "a note whose board never landed goes";
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"first", "abcde"}));
  EXPECT_EQ(BoardOf(1), ProjectStore::Shade(1));
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(RecoveryRestoreTest, ABoardTheStoreCannotTakeStaysForTheNextStart) {
  Keep(std::nullopt);
  // With the preferences closed the store cannot take the drawing. They are opened again before
  // the checks so that the second attempt can succeed.
  Engine::Preferences::Close();
  RestoreKeptBoard(files, *store.service);
  Engine::Preferences::Open(store.Path());

  ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Messages(LogLevel::Error).front().find("it stays for the next start"), std::string::npos);
  // The board must outlive the failure, as the next RestoreKeptBoard reads it from here.
  EXPECT_TRUE(std::filesystem::exists(files.Board()));
  RestoreKeptBoard(files, *store.service);
  // Two projects from the fixture plus the restored one: the failed attempt stored nothing.
  EXPECT_EQ(store.service->Count(), 3);
}

}  // namespace
}  // namespace Tabula::Slate::Infrastructure
