/*
 * Drives the static Preferences functions through opening, use and closing on real folders in a
 * scratch directory. What was saved is checked by reading the database through a separate
 * PreferencesStore or by opening the folder again. The open store is state shared by all these
 * tests, so the fixture closes it after each one.
 */
#include "platform/engine/preferences/preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class PreferencesTest : public ::testing::Test {
 protected:
  // Runs before dir_ is destroyed, so the store is closed while its folder still exists. It also
  // follows tests that have already closed the store or failed to open it.
  void TearDown() override { Preferences::Close(); }

  ScratchDir dir_;
};

TEST_F(PreferencesTest, OpenCreatesTheDataFolderAndCloseSaves) {
  const fs::path dataDir = dir_ / "data" / "tabula";
  Preferences::Open(dataDir);
  Preferences::SetInt("rate/sc", 3);
  Preferences::SetFloat("volume", 0.75f);
  Preferences::SetString("projects/project_0", "{}");
  Preferences::Close();

  EXPECT_TRUE(fs::is_regular_file(dataDir / "prefs.sqlite3"));
  // The vectors compare in order, so the entries must come back sorted by key, not in the order
  // they were set.
  EXPECT_EQ(
      PreferencesStore(dataDir / "prefs.sqlite3").Entries(),
      (std::vector<PreferenceEntry>{{"projects/project_0", std::string("{}")}, {"rate/sc", 3}, {"volume", 0.75f}}));
  Preferences::Open(dataDir);
  EXPECT_EQ(Preferences::GetInt("rate/sc"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.75f);
  EXPECT_EQ(Preferences::GetString("projects/project_0"), "{}");
}

TEST_F(PreferencesTest, OpeningAnotherFolderSavesTheFirst) {
  Preferences::Open(dir_ / "first");
  Preferences::SetInt("k", 1);
  // Nothing saves or closes the first store explicitly, so this call has to write "k" out before
  // switching.
  Preferences::Open(dir_ / "second");
  EXPECT_FALSE(Preferences::HasKey("k"));
  EXPECT_EQ(PreferencesStore(dir_ / "first" / "prefs.sqlite3").GetInt("k"), 1);
}

TEST_F(PreferencesTest, UseWhileClosedIsRefused) {
  EXPECT_FALSE(Preferences::IsOpen());
  EXPECT_THROW(Preferences::GetInt("k"), InvalidOperationException);
  Preferences::Open(dir_.Path());
  EXPECT_TRUE(Preferences::IsOpen());
  Preferences::Close();
  EXPECT_FALSE(Preferences::IsOpen());
  EXPECT_THROW(Preferences::SetString("k", "v"), InvalidOperationException);
  EXPECT_THROW(Preferences::Save(), InvalidOperationException);
  EXPECT_THROW(Preferences::ReadStringPart("k", 0, 1), InvalidOperationException);
  EXPECT_THROW(Preferences::ReclaimSpace(16), InvalidOperationException);
}

TEST_F(PreferencesTest, RangesDigestAndRoomReachTheOpenStore) {
  Preferences::Open(dir_.Path());
  const std::string record = std::string(3000, 'r') + "end";
  Preferences::SetString("record", record);
  const std::uint64_t pending = Preferences::ContentDigest();
  Preferences::Save();
  Preferences::DeleteKey("record");
  EXPECT_NE(Preferences::ContentDigest(), pending);
  Preferences::SetString("record", record);
  EXPECT_EQ(Preferences::StringSize("record"), record.size());
  // The record is 3003 bytes, so the read starts at 3000 and asks for 10; only the 3 bytes left
  // come back.
  EXPECT_EQ(Preferences::ReadStringPart("record", record.size() - 3, 10), "end");
  Preferences::Save();
  while (Preferences::ReclaimSpace(16)) {
  }
  EXPECT_FALSE(Preferences::ReclaimSpace(16));
}

TEST_F(PreferencesTest, DataFolderThatCannotBeCreatedNamesTheFolder) {
  // The temporary stream creates the file and closes it at the end of the statement, leaving a
  // regular file as the parent of dataDir.
  std::ofstream(dir_ / "file") << "a file where a folder should be";
  const fs::path dataDir = dir_ / "file" / "tabula";
  EXPECT_THAT([&] { Preferences::Open(dataDir); },
              ThrowsMessage<PreferencesException>(AllOf(HasSubstr(dataDir.string()), HasSubstr("Not a directory"))));
  // A failed Open must leave the preferences closed.
  EXPECT_THROW(Preferences::HasKey("k"), InvalidOperationException);
}

}  // namespace
}  // namespace Engine
