// Reading part of a string, its length, and the digest of the store: what they answer, and that they
// answer from memory what memory holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/platform/engine/preferences/varied_text.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/store_failures.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Orvane::Testing::NoRoomToWrite;
using Testing::VariedText;

std::string PartOf(const std::string& whole, std::size_t offset, std::size_t length) {
  return offset < whole.size() ? whole.substr(offset, length) : std::string();
}

void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class PreferencesStoreReadsTest : public ::testing::Test {
 protected:
  ScratchDir dir_;
  fs::path file_ = dir_ / "prefs.sqlite3";
};

TEST_F(PreferencesStoreReadsTest, RangesOfEveryKindOfStringAreThoseBytesOfTheWhole) {
  const std::string record = VariedText(300'000, 1);  // a chain of several pages
  {
    PreferencesStore store(file_);
    store.SetString("saved", record);
    store.SetString("held", VariedText(5000, 2));
    store.SetString("small", "a short one");
    store.SetString("empty", "");
    store.SetInt("number", 7);
    store.Save();
  }
  PreferencesStore store(file_);
  const auto held = store.GetSharedString("held");
  store.SetString("pending", VariedText(3000, 3));
  store.SetStringWithNewStart("longer head", "saved", 2, "[1000");
  store.SetStringWithNewStart("shorter head", "saved", 40, "[");
  store.SetStringWithNewStart("moved twice", "longer head", 5, "{9");
  std::map<std::string, std::string> whole = {
      {"saved", record},
      {"held", *held},
      {"small", "a short one"},
      {"empty", ""},
      {"pending", VariedText(3000, 3)},
      {"longer head", "[1000" + record.substr(2)},
      {"shorter head", "[" + record.substr(40)},
      {"moved twice", "{9" + record.substr(2)},
  };
  constexpr std::size_t All = std::numeric_limits<std::size_t>::max();
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const auto& [key, text] : whole) {
      SCOPED_TRACE(key);
      ASSERT_EQ(store.StringSize(key), text.size());
      const std::size_t size = text.size();
      // Within the head, across its end, within the body, its tail, the very end and past it.
      const std::pair<std::size_t, std::size_t> parts[] = {
          {0, 0},
          {0, 10},
          {0, 64},
          {60, 10},
          {63, 2},
          {64, 100},
          {1000, 70'000},
          {0, All},
          {size / 2, 17},
          {size - 1, 5},
          {size, 5},
          {size + 100, 5},
          {size > 65536 ? size - 65536 : 0, 65536},
      };
      for (const auto& [offset, length] : parts)
        EXPECT_EQ(store.ReadStringPart(key, offset, length), PartOf(text, offset, length))
            << "bytes " << offset << " + " << length;
    }
    for (const char* other : {"number", "absent"}) {
      EXPECT_EQ(store.StringSize(other), std::nullopt) << other;
      EXPECT_EQ(store.ReadStringPart(other, 0, 10), "") << other;
    }
  };
  check("pending");
  store.Save();
  check("saved");
  store.DeleteKey("saved");
  whole.erase("saved");
  store.Save();
  check("with the body's first key gone");
}

// The length, the heads and the digest are in memory from the opening on: they are there even when the
// bodies are not, and only bytes past a head need the file.
TEST_F(PreferencesStoreReadsTest, LengthsHeadsAndTheDigestNeverReadABody) {
  const std::string record = VariedText(100'000, 4);
  {
    PreferencesStore store(file_);
    store.SetString("record", record);
    store.Save();
  }
  PreferencesStore store(file_);
  const std::uint64_t digest = store.ContentDigest();
  RunSql(file_, "DELETE FROM bodies");

  EXPECT_EQ(store.StringSize("record"), record.size());
  EXPECT_EQ(store.ReadStringPart("record", 10, 50), record.substr(10, 50));
  EXPECT_EQ(store.ContentDigest(), digest);
  EXPECT_THROW(store.ReadStringPart("record", 60, 10), PreferencesException) << "the rest is in the body";
}

// The digest tells stores apart by what they hold, pending changes included, and by nothing else.
TEST_F(PreferencesStoreReadsTest, TheDigestChangesWithWhatTheStoreHoldsAndOnlyThen) {
  const std::string large = VariedText(4000, 5);
  {
    PreferencesStore store(file_);
    store.SetString("large", large);
    store.SetString("small", "s");
    store.SetInt("int", 1);
    store.SetFloat("float", 0.5f);
    store.Save();
  }
  const fs::path copy = dir_ / "copy.sqlite3";
  fs::copy_file(file_, copy);
  EXPECT_EQ(PreferencesStore(file_).ContentDigest(), PreferencesStore(copy).ContentDigest())
      << "two copies of one file";

  PreferencesStore store(file_);
  struct Step {
    const char* name;
    std::function<void()> act;
    bool changes;
  };
  const Step steps[] = {
      {"the same int again", [&] { store.SetInt("int", 1); }, false},
      {"the same large string again, held",
       [&, held = store.GetSharedString("large")] { store.SetString("large", large); }, false},
      {"another int", [&] { store.SetInt("int", 2); }, true},
      {"an int in place of a float of the same bits", [&] { store.SetInt("float", 0x3F000000); }, true},
      {"another float", [&] { store.SetFloat("float", 0.25f); }, true},
      {"a key added", [&] { store.SetString("added", ""); }, true},
      {"a small string", [&] { store.SetString("small", "t"); }, true},
      {"a large string", [&] { store.SetString("large", large + "!"); }, true},
      {"a new start on a body", [&] { store.SetStringWithNewStart("moved", "large", 1, "["); }, true},
      {"a delete", [&] { store.DeleteKey("small"); }, true},
      {"a delete of an absent key", [&] { store.DeleteKey("absent"); }, false},
      {"everything deleted", [&] { store.DeleteAll(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::uint64_t before = store.ContentDigest();
    step.act();
    EXPECT_EQ(store.ContentDigest() != before, step.changes);
  }

  // A failed save brings back what the file holds, and with it the file's digest.
  {
    NoRoomToWrite full;
    EXPECT_THROW(store.Save(), PreferencesException);
  }
  EXPECT_EQ(store.ContentDigest(), PreferencesStore(copy).ContentDigest());
  // A save leaves the digest a store opened on the file has.
  store.SetString("large", VariedText(9000, 6));
  store.SetStringWithNewStart("moved", "large", 1, "[");
  store.Save();
  EXPECT_EQ(store.ContentDigest(), PreferencesStore(file_).ContentDigest());
  EXPECT_NE(store.ContentDigest(), PreferencesStore(copy).ContentDigest());
}

}  // namespace
}  // namespace Engine
