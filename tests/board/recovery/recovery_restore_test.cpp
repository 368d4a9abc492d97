/*
 * Lays a board and its note in the recovery folder of a project store, runs the restore that a
 * start makes, and checks what came of them. The store begins with two projects, at indexes 0 and
 * 1, so an added drawing shows up at index 2 and as a count of 3. The outcome is read from the
 * store, the log, the entries left on disk and the record saved under recovery/stored. The table
 * tests call Reset before each case, since the cases share one store, log and folder.
 */
#include "src/board/recovery/recovery_restore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/system/log.h"
#include "platform/engine/texture/png_codec.h"
#include "tests/landing/project_store.h"
#include "tests/support/odd_entries.h"
#include "tests/support/store_failures.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Engine::Color32;
using Engine::LogLevel;
using Landing::Testing::ProjectStore;
using Orvane::Testing::Oddities;
using Orvane::Testing::Outside;
using Orvane::Testing::Stands;
using Services::BoardOwner;
using Services::StoredProjectRef;

constexpr Color32 Kept{0, 0, 250, 255};

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const std::filesystem::path& file) { return Outside::Read(file); }

std::string KeptPng() {
  const auto png = ProjectStore::Board(Kept)->EncodeToPNG();
  return {png.begin(), png.end()};
}

// The digest is taken over the bytes of the PNG file, not over its pixels, since those bytes are
// what a board without a readable note is known by.
std::string KeptDigest() {
  const std::string png = KeptPng();
  return KeptBoardId::OfBytes(std::vector<std::uint8_t>(png.begin(), png.end())).digest;
}

// The start of a PNG that declares a size, and nothing after its header.
std::string PngHeaderOfSize(std::uint32_t width, std::uint32_t height) {
  // The checksum of a PNG chunk covers its type and data but not its length, so the type opens the
  // string that is summed and the length is put in front afterwards.
  std::string chunk = "IHDR";
  // PNG numbers are big-endian: 8192 is 0x2000 and goes out as 00 00 20 00.
  for (const std::uint32_t side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((side >> shift) & 0xff);
  // The count of 5 is needed because the literal holds zero bytes; without it the string would end
  // after two.
  chunk += std::string("\x08\x02\x00\x00\x00", 5);
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size())));
  // The length field says 13: two sides of 4 bytes and the 5 bytes after them, without the 4 of
  // the type.
  std::string png = "\x89PNG\r\n\x1a\n" + std::string("\x00\x00\x00\x0d", 4) + chunk;
  for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((crc >> shift) & 0xff);
  return png;
}

class RecoveryRestoreTest : public ::testing::Test {
 protected:
  RecoveryRestoreTest() { store.Add({"first", "abcde"}); }

  // An empty note still makes a file, which the restore treats as a note it cannot read; a case
  // that wants no note has to remove the file after this call.
  void Keep(const std::string& note, const std::string& board = KeptPng()) {
    Write(files.Note(), note);
    Write(files.Board(), board);
  }
  void Keep(std::uint64_t number, const BoardOwner& owner) { Keep(RecoveryFiles::NoteText(number, owner)); }
  Color32 BoardOf(int index) const {
    return Color32(store.service->Get(index)->GetBoardTexture()->GetPixel(0, 0));
  }
  bool NothingKept() const { return !Stands(files.Board()) && !Stands(files.Note()); }
  std::string Stored() const { return Engine::Preferences::GetString("recovery/stored"); }
  // Back to the two projects, nothing kept and nothing recorded.
  void Reset() {
    while (store.service->Count() > 2) store.service->Delete(*store.service->Get(2));
    // Cases reuse number 3, and a record of 3 left from the case before would make the next board
    // count as stored already and be removed without being added.
    Engine::Preferences::DeleteKey("recovery/stored");
    Engine::Preferences::Save();
    // The prefix takes the folder itself and a copy of it set aside as recovery.damaged-1, so the
    // next case gets the suffix 1 again.
    for (const auto& entry : std::filesystem::directory_iterator(store.Path()))
      if (entry.path().filename().string().starts_with("recovery")) std::filesystem::remove_all(entry.path());
    log.Clear();
  }
  RecoveryWriter::Start Restore() { return RestoreKeptBoard(files, *store.service); }

  ProjectStore store;
  RecoveryFiles files{store.Path()};
  Engine::LogCapture log;
};

// A note's owner is believed only when both index and name match a project in the store: index 1
// with zzzzz fails on the name, index 5 with abcde on the index, and both boards are added
// instead. The record saved with the drawing is the note's number, or 0 and the digest when there
// is no usable number.
TEST_F(RecoveryRestoreTest, AKeptBoardUpdatesItsProjectWhenTheStoreStillHasItElseItIsAdded) {
  struct Case {
    const char* what;
    BoardOwner owner;
    bool written;  // the note is there
    std::optional<int> updated;
    std::string line;
    std::string stored;
    std::uint64_t number = 3;
  };
  // The case that updates project 1 stands last. Reset deletes added projects but does not give
  // project 1 its old board back, and the cases that add a project check that it still has
  // Shade(1).
  const Case cases[] = {
      {"a new drawing", std::nullopt, true, std::nullopt, "added as project 2", "3"},
      {"another name at the index", StoredProjectRef{1, "zzzzz"}, true, std::nullopt, "added as project 2", "3"},
      {"an index past the end", StoredProjectRef{5, "abcde"}, true, std::nullopt, "added as project 2", "3"},
      {"a board without its note", std::nullopt, false, std::nullopt, "added as project 2", "0 " + KeptDigest()},
      // It would make every later board count as stored: the board is told by its bytes instead.
      {"a number no run gives", std::nullopt, true, std::nullopt, "added as project 2", "0 " + KeptDigest(),
       18446744073709551615ull},
      {"its project", StoredProjectRef{1, "abcde"}, true, 1, "updated project 1", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Keep(c.number, c.owner);
    if (!c.written) std::filesystem::remove(files.Note());

    const RecoveryWriter::Start start = Restore();

    EXPECT_TRUE(NothingKept());
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "BoardRecovery -> the drawing left open by the last run was stored: " + c.line));
    if (c.updated) {
      EXPECT_EQ(store.Names(), (std::vector<std::string>{"first", "abcde"}));
      EXPECT_EQ(BoardOf(*c.updated), Kept);
    } else {
      ASSERT_EQ(store.service->Count(), 3);
      EXPECT_TRUE(std::regex_match(store.service->Get(2)->ProjectName(), std::regex("[0-9a-f]{5}")));
      EXPECT_EQ(BoardOf(2), Kept);
      EXPECT_EQ(BoardOf(1), ProjectStore::Shade(1)) << "the project at the index is left alone";
    }
    // Read through a second PreferencesStore opened on the file, so the check sees what was saved
    // to disk and not a value held in memory.
    EXPECT_EQ(Engine::PreferencesStore(store.Path() / Engine::Preferences::FileName).GetString("recovery/stored"),
              c.stored)
        << "saved with the drawing";
    // The writer starts from this record; were it older than the saved one, new drawings could get
    // numbers that already count as stored.
    EXPECT_EQ(start.stored.Text(), c.stored);
    EXPECT_FALSE(start.held);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
  }
}

// Whatever the note says, a sound board is the user's drawing: a note that cannot be read, or names what
// the reader does not know, makes it a new drawing.
TEST_F(RecoveryRestoreTest, ASoundBoardBesideANoteThatCannotBeTakenIsStoredAsANewDrawing) {
  struct Case {
    const char* what;
    std::string note;
    std::string fault;  // found in the warning
  };
  // Read loosely, the first three notes would name project 1 and overwrite it: 1.0 and "1" by
  // conversion, 4294967297 because it is 2^32 + 1 and leaves 1 in 32 bits. The 60,000 brackets
  // stay under the 65,536 bytes a note may have, so the depth limit is what stops them; the 70,000
  // letters go past the size limit although the JSON is sound.
  const Case cases[] = {
      {"an index of 1.0", R"({"id":4,"drawing":"stored","projectIndex":1.0,"projectName":"abcde"})",
       "it names no drawing it knows"},
      {"an index past an int", R"({"id":4,"drawing":"stored","projectIndex":4294967297,"projectName":"abcde"})",
       "it names no drawing it knows"},
      {"an index as text", R"({"id":4,"drawing":"stored","projectIndex":"1","projectName":"abcde"})",
       "it names no drawing it knows"},
      {"an unknown kind", R"({"id":4,"drawing":"sketch"})", "it names no drawing it knows"},
      {"an empty note", "", "it is not JSON"},
      {"invalid UTF-8", "{\"id\":4,\"drawing\":\"new\xff\"}", "it is not JSON"},
      {"an unclosed array", R"({"id":4,"drawing":["new")", "it is not JSON"},
      {"an array", R"(["new"])", "it is not a JSON object"},
      {"deep nesting", std::string(60'000, '['), "nested deeper than 8"},
      {"a note past 64 KB", R"({"id":4,"drawing":"new","pad":")" + std::string(70'000, 'x') + "\"}",
       "more than the 65536 it may have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Keep(c.note);

    Restore();

    ASSERT_EQ(store.service->Count(), 3) << "a new drawing";
    EXPECT_EQ(BoardOf(2), Kept);
    EXPECT_EQ(BoardOf(1), ProjectStore::Shade(1)) << "project 1 is not written over";
    EXPECT_TRUE(NothingKept());
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("BoardRecovery -> the note beside the board kept by the last run cannot be read ("),
              std::string::npos)
        << warnings.front();
    EXPECT_NE(warnings.front().find(c.fault), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find("the board is stored as a new drawing"), std::string::npos);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
  }
}

TEST_F(RecoveryRestoreTest, ABoardThatCannotBeOrMayNotBeABoardIsSetAsideOnceWithTheReason) {
  struct Case {
    const char* what;
    std::string board;
    std::string reason;
  };
  // The bound is on the pixel count: 16 x 1080 x 2400 is 41,472,000, while 8192 x 8192 and 1 x
  // 67108864 both come to 67,108,864. Those two files end after the header, so getting the size as
  // the reason, and not a failed decode, shows that the size is judged first. The cut at 40 bytes
  // keeps the 33 of signature and header and loses the picture.
  const Case cases[] = {
      {"a board that does not decode", "\x89PNG not really", "does not decode"},
      {"a cut board", KeptPng().substr(0, 40), "does not decode"},
      // The default screen is 1080 x 2400: a board may have 16 times its pixels.
      {"a board far larger than the screen", PngHeaderOfSize(8192, 8192),
       "it is 8192 x 8192 pixels, more than 16 times the screen's 1080 x 2400"},
      {"a sliver past the bound", PngHeaderOfSize(1, 67'108'864), "it is 1 x 67108864 pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // A sound note that names project 1: that project must stay as it was, and the note moves
    // aside along with its board.
    const std::string note = RecoveryFiles::NoteText(5, StoredProjectRef{1, "abcde"});
    Keep(note, c.board);

    Restore();

    EXPECT_TRUE(NothingKept());
    EXPECT_EQ(Read(files.Board().string() + ".damaged-1"), c.board);
    EXPECT_EQ(Read(files.Note().string() + ".damaged-1"), note);
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("set aside as " + files.Board().string() + ".damaged-1"), std::string::npos);
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"first", "abcde"}));
    EXPECT_EQ(BoardOf(1), ProjectStore::Shade(1));

    log.Clear();
    Restore();
    EXPECT_TRUE(log.Entries().empty() || log.Messages(LogLevel::Error).empty()) << "not tried again";
    EXPECT_EQ(store.service->Count(), 2);
  }
}

// The save that stores a kept board records it; a kept board the store records is only removed, so a
// kill before the removal, or files that cannot be removed, never store it twice.
TEST_F(RecoveryRestoreTest, AKeptBoardTheStoreRecordsIsOnlyRemoved) {
  const std::string digest = KeptDigest();
  struct Case {
    const char* what;
    std::string stored;
    std::string note;  // "" for none
    bool storedAgain;
  };
  // A readable note is judged by its number: 7 counts as stored under a record of 7 or 9, not
  // under 6. Without a readable note the digest after the record's number decides; in the last
  // case it is another board's, so the board is stored even though the record says 7.
  const Case cases[] = {
      {"its number", "7", RecoveryFiles::NoteText(7, std::nullopt), false},
      {"a number after it", "9", RecoveryFiles::NoteText(7, StoredProjectRef{1, "abcde"}), false},
      {"its digest, for a board without a note", "2 " + digest, "", false},
      {"its digest, for a note that cannot be read", "2 " + digest, "{", false},
      {"only lower numbers", "6", RecoveryFiles::NoteText(7, std::nullopt), true},
      {"another board's digest", "7 0123456789abcdef", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // Stands in for a run killed after its save and before it removed the files.
    Engine::Preferences::SetString("recovery/stored", c.stored);
    Engine::Preferences::Save();
    Keep(c.note);
    if (c.note.empty()) std::filesystem::remove(files.Note());

    Restore();

    EXPECT_TRUE(NothingKept());
    EXPECT_EQ(store.service->Count(), c.storedAgain ? 3 : 2);
    EXPECT_EQ(BoardOf(1), ProjectStore::Shade(1));
    EXPECT_EQ(log.Contains(LogLevel::Info,
                           "BoardRecovery -> the board kept by the last run is in the store already; its files are "
                           "removed"),
              !c.storedAgain);
  }
}

// Taking write permission from the folder stops its entries from being removed while they can
// still be read. The first start stores the board and records 3; the two after it meet the same
// files, find 3 in the record and store nothing.
TEST_F(RecoveryRestoreTest, AKeptBoardWhoseFilesCannotBeRemovedIsStoredOnceWithOneWarning) {
  Keep(3, std::nullopt);
  ::chmod(files.Folder().c_str(), 0555);
  {
    // Root could remove the files in spite of the mode, and the failure would not happen.
    const Orvane::Testing::WithoutPermissionOverride asAUser;
    for (int start = 0; start < 3; ++start) Restore();
  }
  ::chmod(files.Folder().c_str(), 0755);

  EXPECT_EQ(store.service->Count(), 3) << "stored once";
  EXPECT_TRUE(Stands(files.Board())) << "left alone";
  const auto warnings = log.Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings.front().find("BoardRecovery -> the kept board could not be removed"), std::string::npos);
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

// The second start finds a note that names project 1 but no board, and must leave that project as
// it was.
TEST_F(RecoveryRestoreTest, NothingKeptOrANoteAloneStoresNothing) {
  Restore();
  Write(files.Note(), RecoveryFiles::NoteText(1, StoredProjectRef{1, "abcde"}));
  Restore();

  EXPECT_TRUE(NothingKept()) << "a note whose board never landed goes";
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"first", "abcde"}));
  EXPECT_EQ(BoardOf(1), ProjectStore::Shade(1));
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(RecoveryRestoreTest, ABoardTheStoreCannotTakeStaysForTheNextStartAndHoldsItsFiles) {
  Keep(4, std::nullopt);
  RecoveryWriter::Start start;
  {
    const Orvane::Testing::NoRoomToWrite full;
    start = Restore();
  }

  EXPECT_TRUE(start.held) << "the writer must not write over it";
  // The number of the board that was not stored is still passed on, so that the writer can number
  // the next drawing above it.
  EXPECT_EQ(start.highestNumber, 4u);
  std::vector<std::string> lines;
  for (const auto& line : log.Messages(LogLevel::Error))
    if (line.starts_with("BoardRecovery")) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines.front().find("it stays for the next start"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(files.Board()));
  // With room to write again the same files are stored, so nothing is held and the count rises to
  // 3.
  EXPECT_FALSE(Restore().held);
  EXPECT_EQ(store.service->Count(), 3);
}

// What stands in the data folder in place of the kept files is never followed, opened or read: it is set
// aside with one line saying what it is, and the start goes on.
TEST_F(RecoveryRestoreTest, AnythingButTheKeptFilesIsSetAsideWithOneLineAndNothingOutsideIsReached) {
  struct Place {
    const char* name;
    std::filesystem::path path;
    // The board is stored as a new drawing: only the note was odd.
    bool stored;
  };
  ScratchDir elsewhere;
  // An odd note costs the board its owner and no more, so the board is still stored; without the
  // board or the folder there is nothing to store.
  const Place places[] = {
      {"board.png", files.Board(), false},
      {"board.json", files.Note(), true},
      {"the recovery folder", files.Folder(), false},
  };
  for (const Place& place : places) {
    for (const auto& row : Oddities()) {
      SCOPED_TRACE(std::string(row.what) + " as " + place.name);
      Reset();
      Outside outside(elsewhere / place.name);
      // A kept board out there, for a link to the folder to lead to.
      Write(outside.Folder() / "board.png", KeptPng());
      // Were a link in place of the folder followed, this pair would be restored and the count
      // would be 3 where 2 is expected.
      Write(outside.Folder() / "board.json", RecoveryFiles::NoteText(1, std::nullopt));
      outside.Seal();
      if (place.path != files.Folder()) Keep(2, std::nullopt);
      // Frees the name for the odd entry. In the note's case the board just kept stays beside it.
      std::filesystem::remove_all(place.path);
      // In place of the folder, a folder is no oddity, but a file is.
      const bool fileForFolder = place.path == files.Folder() && row.oddity == Orvane::Testing::Oddity::Folder;
      const std::string described = fileForFolder ? "a file" : row.described;
      std::string why;
      if (fileForFolder) {
        Write(place.path, "a file");
      } else if (!outside.Make(row.oddity, place.path, why)) {
        std::cerr << "skipped " << row.what << ": " << why << '\n';
        continue;
      }

      Restore();

      EXPECT_TRUE(outside.Untouched());
      EXPECT_EQ(store.service->Count(), place.stored ? 3 : 2);
      const auto warnings = log.Messages(LogLevel::Warning);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings.front().find(place.path.string() + " is " + described), std::string::npos)
          << warnings.front();
      EXPECT_NE(warnings.front().find(place.path.string() + ".damaged-1"), std::string::npos) << warnings.front();
      // symlink_status looks at the entry without following it: a link must still be a link under
      // its new name, and nothing else may have become one.
      EXPECT_EQ(std::filesystem::symlink_status(place.path.string() + ".damaged-1").type() ==
                    std::filesystem::file_type::symlink,
                described == "a symbolic link")
          << "the entry itself moved";
      EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
      std::filesystem::remove_all(elsewhere / place.name);
    }
  }
}

}  // namespace
}  // namespace Tabula::Slate::Infrastructure
