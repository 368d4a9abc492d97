// The room of deleted values goes back to the system, a bounded step at a time, and only where a save
// can have freed some.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/platform/engine/preferences/file_number.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::FileNumber;

// Long enough that each value's body is a chain of pages of its own, as a drawing's is.
std::string Drawing(int seed) {
  std::string text(200'000, ' ');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + (i * 13 + seed * 5) % 59);
  return text;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PreferencesStoreSpaceTest : public ::testing::Test {
 protected:
  static constexpr int Count = 24;

  // Count drawings saved, then every other one deleted and saved: the file keeps their room.
  void SaveThenDeleteHalf() {
    {
      PreferencesStore store(file_);
      for (int i = 0; i < Count; ++i) store.SetString(Key(i), Drawing(i));
      store.SetInt("count", Count);
      store.Save();
    }
    sizeWithAll_ = fs::file_size(file_);
    PreferencesStore store(file_);
    for (int i = 1; i < Count; i += 2) store.DeleteKey(Key(i));
    store.Save();
  }
  static std::string Key(int i) { return "drawings/" + std::to_string(i); }

  ScratchDir dir_;
  fs::path file_ = dir_ / "prefs.sqlite3";
  std::uintmax_t sizeWithAll_ = 0;
};

TEST_F(PreferencesStoreSpaceTest, ANewFileHasLargePagesAndKeepsFreePagesUntilAskedFor) {
  PreferencesStore{file_}.Save();
  EXPECT_EQ(FileNumber(file_, "PRAGMA page_size"), 65536);
  EXPECT_EQ(FileNumber(file_, "PRAGMA auto_vacuum"), 2) << "incremental";
}

TEST_F(PreferencesStoreSpaceTest, DeletingHalfTheDrawingsShrinksTheFileOnceReclaimedInBoundedSteps) {
  SaveThenDeleteHalf();
  std::vector<PreferenceEntry> kept;
  {
    PreferencesStore store(file_);
    const std::int64_t free = FileNumber(file_, "PRAGMA freelist_count");
    ASSERT_GT(free, Count / 2) << "each deleted drawing left its pages free";
    int steps = 0;
    constexpr std::size_t Megabyte = 1 << 20;
    while (store.ReclaimSpace(Megabyte)) {
      ++steps;
      EXPECT_EQ(FileNumber(file_, "PRAGMA freelist_count"), free - 16 * steps) << "16 pages of 64 KB a step";
    }
    EXPECT_EQ(steps, (free - 1) / 16);
    EXPECT_EQ(FileNumber(file_, "PRAGMA freelist_count"), 0);
    EXPECT_FALSE(store.ReclaimSpace(Megabyte));
    kept = store.Entries();
  }
  EXPECT_LE(fs::file_size(file_), sizeWithAll_ * 6 / 10) << "at least 40 % smaller";
  EXPECT_EQ(PreferencesStore(file_).Entries(), kept) << "the values moved whole";
  EXPECT_EQ(kept.size(), static_cast<std::size_t>(Count / 2 + 1));
}

// A store that no save has freed anything in answers from memory: the frame loop asks every frame.
TEST_F(PreferencesStoreSpaceTest, AskingWhereNoSaveFreedPagesTouchesNoFile) {
  SaveThenDeleteHalf();
  PreferencesStore store(file_);
  while (store.ReclaimSpace(1000)) {
  }
  {
    InjectedSqliteFailure failing(1, SQLITE_IOERR);
    EXPECT_FALSE(store.ReclaimSpace(16));
    EXPECT_FALSE(failing.Happened());
  }
  // After a save it looks again, and a failure to do so is the store's own.
  store.SetInt("count", 1);
  store.Save();
  InjectedSqliteFailure failing(1, SQLITE_IOERR);
  try {
    store.ReclaimSpace(16);
    ADD_FAILURE() << "the reclaim succeeded";
  } catch (const PreferencesException& error) {
    EXPECT_EQ(error.Failure(), PreferencesFailure::DiskError);
    EXPECT_NE(std::string(error.what()).find(file_.string()), std::string::npos) << error.what();
  }
}

TEST_F(PreferencesStoreSpaceTest, AStoreOpenForReadingGivesNothingBack) {
  SaveThenDeleteHalf();
  const std::string before = FileBytes(file_);
  PreferencesStore store(file_, PreferencesStore::Access::ReadOnly);
  EXPECT_FALSE(store.ReclaimSpace(16));
  EXPECT_EQ(FileBytes(file_), before);
}

}  // namespace
}  // namespace Engine
