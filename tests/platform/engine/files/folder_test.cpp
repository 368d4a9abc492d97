/*
 * Checks that a Folder works on the entry standing at a name and never on what that entry points
 * to, and that a StagedFile changes its target only through Commit. The tests set up entries with
 * plain streams and std::filesystem, act through the Folder or the StagedFile, and look at the
 * result again from outside. Those about odd entries go through ForEachOddity, which rebuilds the
 * folder for each kind, so a check may move or leave behind what it likes.
 */
#include "platform/engine/files/folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "platform/engine/files/staged_file.h"
#include "tests/support/odd_entries.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/store_failures.h"

namespace Engine::Files {
namespace {

using Orvane::Testing::Oddities;
using Orvane::Testing::Oddity;
using Orvane::Testing::Outside;
using Orvane::Testing::Stands;

// The kind a Folder must report for a made oddity. Whatever is not a FIFO, a device or a folder
// counts as a symbolic link, so a new oddity that is no link needs its own case.
EntryKind KindMade(Oddity oddity) {
  switch (oddity) {
    case Oddity::Fifo:
      return EntryKind::Fifo;
    case Oddity::Device:
      return EntryKind::Device;
    case Oddity::Folder:
      return EntryKind::Folder;
    default:
      return EntryKind::SymbolicLink;
  }
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class FolderTest : public ::testing::Test {
 protected:
  FolderTest() { std::filesystem::create_directory(mine); }

  // Runs check once for each oddity standing at name in the folder, each on a fresh one.
  template <typename Check>
  void ForEachOddity(const std::string& name, Check check) {
    // Emptying the folder first keeps one row's leftovers, such as a damaged-2 entry, from
    // changing what the next row sees.
    for (const auto& row : Oddities()) {
      SCOPED_TRACE(row.what);
      std::filesystem::remove_all(mine);
      std::filesystem::create_directory(mine);
      std::string why;
      // An oddity that this machine cannot make is skipped with a note on stderr and does not fail
      // the test.
      if (!outside.Make(row.oddity, mine / name, why)) {
        std::cerr << "skipped " << row.what << ": it cannot be made here (" << why << ")\n";
        continue;
      }
      const Folder folder = Folder::Open(mine);
      check(folder, row.oddity);
      EXPECT_TRUE(outside.Untouched()) << "nothing outside the folder was reached";
    }
  }

  // The order of these members matters: mine and outside are built from dir, and the constructor's
  // body then creates mine on disk.
  ScratchDir dir;
  std::filesystem::path mine = dir / "mine";
  Outside outside{dir / "outside"};
};

// A FIFO is read by nobody here, a device never opened, a link never followed: each is refused for what
// it is, and left where it stands.
TEST_F(FolderTest, AnythingButARegularFileIsRefusedForWhatItIsAndLeftAlone) {
  ForEachOddity("file", [](const Folder& folder, Oddity oddity) {
    const EntryKind kind = KindMade(oddity);
    EXPECT_EQ(folder.KindOf("file"), kind);
    // Runs one operation and expects a FileException that carries the entry's kind and also names
    // it in its message. ADD_FAILURE does not throw, so an accepted operation is reported and the
    // remaining ones still run.
    const auto refusedAs = [&](auto operation) {
      try {
        operation();
        ADD_FAILURE() << "accepted";
      } catch (const FileException& error) {
        EXPECT_EQ(error.Found(), kind) << error.Message();
        EXPECT_NE(error.Message().find(std::string(Describe(kind))), std::string::npos) << error.Message();
      }
    };
    refusedAs([&] { folder.ReadFile("file", 1024); });
    refusedAs([&] { folder.OpenFile("file", Folder::Access::ReadWrite, true); });
    refusedAs([&] { folder.Remove("file"); });
    // A folder is just what Child asks for, so it is no oddity to this one operation.
    if (oddity != Oddity::Folder) refusedAs([&] { folder.Child("file", true); });
    EXPECT_EQ(folder.KindOf("file"), kind) << "still there";
  });
}

TEST_F(FolderTest, AFileIsReadWithinItsBoundAndRemoved) {
  std::ofstream(mine / "note") << "twelve bytes";
  const Folder folder = Folder::Open(mine);
  // The bound is inclusive: the note has 12 bytes, so 12 reads it whole, while 11 throws instead
  // of giving a shortened text.
  EXPECT_EQ(folder.ReadFile("note", 12), Bytes("twelve bytes"));
  EXPECT_THROW(folder.ReadFile("note", 11), FileException);
  EXPECT_EQ(folder.ReadFile("absent", 12), std::nullopt);
  EXPECT_TRUE(folder.Remove("note"));
  EXPECT_FALSE(folder.Remove("note"));
  // A name that leads out of the folder is an error of the caller, hence ArgumentException and not
  // FileException, whether or not anything stands there.
  EXPECT_THROW(folder.KindOf("../note"), ArgumentException);
  EXPECT_THROW(folder.KindOf(".."), ArgumentException);
}

TEST_F(FolderTest, AChildFolderIsMadeWhenMissingAndOpenedAsItIs) {
  const Folder folder = Folder::Open(mine);
  EXPECT_EQ(folder.Child("sub", false), std::nullopt);
  const auto made = folder.Child("sub", true);
  ASSERT_TRUE(made);
  EXPECT_EQ(folder.KindOf("sub"), EntryKind::Folder);
  std::ofstream(mine / "sub" / "inside") << "x";
  EXPECT_EQ(made->KindOf("inside"), EntryKind::File);
}

TEST_F(FolderTest, SettingAsideMovesTheEntryItselfUnderTheFirstNumberFreeForAllNames) {
  ForEachOddity("board", [&](const Folder& folder, Oddity oddity) {
    std::ofstream(mine / "note") << "n";
    std::ofstream(mine / "note.damaged-1") << "an earlier one";
    // All names share one number. Number 1 is free for board but taken for note, so both move to
    // damaged-2; the absent name is passed over and gets no entry.
    EXPECT_EQ(folder.SetAside({"board", "note", "absent"}), 2);
    EXPECT_FALSE(Stands(mine / "board"));
    EXPECT_EQ(folder.KindOf("board.damaged-2"), KindMade(oddity));
    EXPECT_EQ(Outside::Read(mine / "note.damaged-2"), "n");
    EXPECT_FALSE(Stands(mine / "absent.damaged-2"));
  });
}

TEST_F(FolderTest, AStagedFileReplacesItsTargetOnlyWhenCommittedAndReplacesAStaleStagedFile) {
  const Folder folder = Folder::Open(mine);
  std::ofstream(mine / "board") << "old";
  std::ofstream(mine / "board.tmp") << "left by a killed write";
  {
    // The constructor already writes the new bytes to board.tmp, over the stale one, while board
    // keeps its old content until Commit.
    StagedFile staged(folder, "board", Bytes("new"));
    EXPECT_EQ(Outside::Read(mine / "board"), "old");
    EXPECT_EQ(Outside::Read(mine / "board.tmp"), "new");
    staged.Commit();
  }
  EXPECT_EQ(Outside::Read(mine / "board"), "new");
  { StagedFile dropped(folder, "board", Bytes("newer")); }
  EXPECT_EQ(Outside::Read(mine / "board"), "new");
  EXPECT_FALSE(Stands(mine / "board.tmp")) << "an uncommitted staged file goes";

  std::filesystem::create_directory(mine / "folder");
  StagedFile staged(folder, "folder", Bytes("x"));
  EXPECT_THROW(staged.Commit(), FileException) << "a folder in place of the target stays";
  EXPECT_EQ(folder.KindOf("folder"), EntryKind::Folder);
}

// The staged file's name is made exclusively: whatever else stands there is neither written through nor
// replaced.
TEST_F(FolderTest, AStagedFileIsNeverWrittenThroughAnythingStandingInItsPlace) {
  ForEachOddity("board.tmp", [](const Folder& folder, Oddity oddity) {
    try {
      // Only a stale regular file may be replaced, as in the test before; here the constructor
      // itself has to throw, and board must not come into being.
      StagedFile staged(folder, "board", Bytes("new"));
      ADD_FAILURE() << "staged over it";
    } catch (const FileException& error) {
      EXPECT_EQ(error.Found(), KindMade(oddity)) << error.Message();
    }
    EXPECT_EQ(folder.KindOf("board.tmp"), KindMade(oddity));
    EXPECT_EQ(folder.KindOf("board"), EntryKind::Nothing);
  });
}

TEST_F(FolderTest, AStagedWriteThatFailsLeavesNoStagedFile) {
  const Folder folder = Folder::Open(mine);
  {
    const Orvane::Testing::NoRoomToWrite full;
    // The exception leaves the constructor, so no StagedFile destructor runs, and the partly
    // written file has to be removed before that.
    EXPECT_THROW(StagedFile(folder, "board", Bytes("new")), FileException);
  }
  EXPECT_FALSE(Stands(mine / "board.tmp"));
  EXPECT_FALSE(Stands(mine / "board"));
}

}  // namespace
}  // namespace Engine::Files
