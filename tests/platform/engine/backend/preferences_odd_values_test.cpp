/*
 * Damages preference files with plain SQL and checks how PreferencesStore copes with them. Each
 * test first writes a sound file, either through the store or by hand in an earlier layout, then
 * changes it over a separate connection and opens it again. What the store answers is compared
 * with what the rows themselves hold, so a silent rewrite shows up as well. The stores live in
 * inner blocks, because the next step needs the file closed or freshly read.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/backend/preferences_dump.h"
#include "platform/engine/preferences/preferences_store.h"
#include "platform/engine/system/log.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// 2002 bytes, long enough to be kept apart from the key's row as a body.
const std::string Record = "{" + std::string(2000, 'r') + "}";

// Runs all the statements in the string on a connection of its own and closes it again, so a store
// opened afterwards reads the file as these left it.
void Execute(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Gives the first column of the first row as text, or an empty string when there is no row or the
// value is NULL. It checks with EXPECT because gtest's ASSERT macros need a function that returns
// void.
std::string Answer(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  std::string answer;
  if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
    answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  // The text belongs to the statement, so it has to be copied into the answer before this.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return answer;
}

// Uppercase, to compare equal with what SQLite's hex() returns. Bytes are taken as unsigned, so
// that 0xFF gives the digits 15 and 15 instead of a negative index; "odd\xFF" becomes 6F6464FF.
std::string Hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const unsigned char byte : bytes) hex += {digits[byte >> 4], digits[byte & 15]};
  return hex;
}

// Three sound keys, one of them a long string with a body, as this store writes them.
void WriteSoundStore(const fs::path& file) {
  PreferencesStore store(file);
  store.SetInt("a/int", 5);
  store.SetString("b/text", "hello");
  store.SetString("c/record", Record);
  store.Save();
}

// The same keys in the layout that kept no lengths of bodies in the keys' rows.
void WriteBodiesStore(const fs::path& file) {
  // Record is split as this layout keeps it: its first 64 bytes stand in the key's row and the
  // other 1938 in bodies under id 4, which the row names. The user_version of 1 is what tells the
  // store which layout it has before it.
  Execute(file,
          "PRAGMA journal_mode = WAL;"
          "CREATE TABLE bodies (id INTEGER PRIMARY KEY, text BLOB NOT NULL);"
          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, body INTEGER);"
          "PRAGMA user_version = 1;"
          "INSERT INTO prefs VALUES ('a/int', 5, NULL), ('b/text', 'hello', NULL);"
          "INSERT INTO bodies (id, text) VALUES (4, CAST(substr('" + Record + "', 65) AS BLOB));"
          "INSERT INTO prefs VALUES ('c/record', CAST(substr('" + Record + "', 1, 64) AS BLOB), 4);");
}

bool Warns(const LogCapture& log, std::string_view part) {
  return std::ranges::any_of(log.Messages(LogLevel::Warning),
                             [&](const std::string& message) { return message.find(part) != std::string::npos; });
}

TEST(PreferencesStoreOddValuesTest, AnOddValueLeavesOnlyItsOwnKeyUnreadable) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> write;
    // Differs from printedKey when the key is not UTF-8: this one holds the raw bytes, the other
    // what logs and the dump show.
    std::string key;  // as stored
    std::string printedKey;
    nlohmann::json marked;
    // What the key reads as: its bytes when they can be kept, nothing when it reads as absent.
    std::optional<std::string> kept;
  };
  const std::string notUtf8Key = "odd\xFF";
  const Case cases[] = {
      {"an integer beyond 32 bits",
       [](const fs::path& file) {
         // 5000000000 is beyond 2147483647, the largest 32-bit integer, though SQLite itself
         // stores it without complaint.
         WriteSoundStore(file);
         Execute(file, "INSERT INTO prefs (key, value) VALUES ('projects/count', 5000000000)");
       },
       "projects/count", "projects/count", {{"unreadable", "an integer beyond 32 bits"}}, std::nullopt},
      {"a BLOB as a small value",
       [](const fs::path& file) {
         WriteSoundStore(file);
         Execute(file, "INSERT INTO prefs (key, value) VALUES ('settings/blob', x'0102')");
       },
       "settings/blob", "settings/blob", {{"unreadable", "a BLOB, which the store never writes as a value"}},
       std::nullopt},
      {"a value that is not UTF-8",
       [](const fs::path& file) {
         // The bytes are A, 0xFF and B. The store hands them back unchanged, while the dump, being
         // JSON, shows U+FFFD (EF BF BD) in place of the bad byte.
         WriteSoundStore(file);
         Execute(file, "INSERT INTO prefs (key, value) VALUES ('settings/name', CAST(x'41FF42' AS TEXT))");
       },
       "settings/name", "settings/name", {{"not UTF-8", "A\xEF\xBF\xBD" "B"}}, std::string("A\xFF" "B")},
      {"a key that is not UTF-8",
       [](const fs::path& file) {
         WriteSoundStore(file);
         Execute(file, "INSERT INTO prefs (key, value) VALUES (CAST(x'6F6464FF' AS TEXT), 'seven')");
       },
       notUtf8Key, "odd\xEF\xBF\xBD", {{"key not UTF-8", "seven"}}, std::string("seven")},
      {"a row of the earlier layout naming a missing body",
       [](const fs::path& file) {
         // The row has the 64 bytes of a long string's start and names body 9, but the file holds
         // body 4 alone.
         WriteBodiesStore(file);
         Execute(file, "INSERT INTO prefs VALUES ('projects/lost', CAST(zeroblob(64) AS BLOB), 9)");
       },
       "projects/lost", "projects/lost", {{"unreadable", "a long string whose body the file does not hold"}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    c.write(file);
    // Finds the row by the hex of its key, as a key that is not UTF-8 cannot be written into the
    // query as text. quote() turns a missing body into the word NULL; a plain NULL would make the
    // whole concatenation NULL and the answer empty.
    const std::string row = "SELECT hex(value) || '/' || quote(body) FROM prefs WHERE hex(key) = '" + Hex(c.key) + "'";
    {
      LogCapture log;
      PreferencesStore store(file);
      EXPECT_FALSE(store.IsReadOnly());
      const auto warnings = log.Messages(LogLevel::Warning);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("'" + c.printedKey + "'"), std::string::npos) << warnings[0];
      if (c.kept) {
        EXPECT_EQ(store.GetString(c.key), *c.kept);
        EXPECT_TRUE(store.UnreadableEntries().empty());
      } else {
        // An unreadable key behaves as absent for every getter used here, down to the caller's
        // default of -7. UnreadableEntries is where it still appears, with the reason.
        EXPECT_FALSE(store.HasKey(c.key));
        EXPECT_EQ(store.GetInt(c.key, -7), -7);
        EXPECT_EQ(store.GetSharedString(c.key), nullptr);
        EXPECT_EQ(store.UnreadableEntries(),
                  (std::vector<UnreadableEntry>{{c.key, c.marked["unreadable"].get<std::string>()}}));
      }
      EXPECT_EQ(store.GetInt("a/int"), 5);
      EXPECT_EQ(store.GetString("b/text"), "hello");
      EXPECT_EQ(store.GetString("c/record"), Record);

      // Read after the store has opened, so that bringing an earlier layout up to date does not
      // count as a change made by the save.
      const std::string before = Answer(file, row);
      ASSERT_FALSE(before.empty());
      store.SetInt("a/int", 6);
      store.Save();
      EXPECT_EQ(Answer(file, row), before) << "a save leaves the odd row as it is";
    }

    // The store above is closed by now, and its save made a/int 6. The odd key appears under its
    // printed name with its mark, beside the three sound ones.
    const auto dump = nlohmann::json::parse(Backend::DumpPreferences(dir.Path()));
    EXPECT_EQ(dump, (nlohmann::json{{"a/int", 6}, {"b/text", "hello"}, {"c/record", Record}, {c.printedKey, c.marked}}));

    {
      PreferencesStore store(file);
      // Writing to the odd key must replace its row. The fresh store below then finds four
      // entries, the three sound ones and this, and nothing unreadable.
      store.SetInt(c.key, 9);
      store.Save();
    }
    LogCapture log;
    PreferencesStore store(file);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), c.key == c.printedKey ? 0u : 1u) << "only a key not UTF-8 still is";
    EXPECT_EQ(store.GetInt(c.key), 9);
    EXPECT_EQ(store.Entries().size(), 4u);
    EXPECT_TRUE(store.UnreadableEntries().empty());
  }
}

TEST(PreferencesStoreOddValuesTest, AnUnreadableKeyDeletedOrClearedIsGoneFromTheFileAndAFailedSaveKeepsIt) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  WriteSoundStore(file);
  // One value above the 32-bit range and one below it, so both are unreadable.
  Execute(file, "INSERT INTO prefs (key, value) VALUES ('x/big', 5000000000), ('y/big', -5000000000)");
  {
    PreferencesStore store(file, PreferencesStore::Access::ReadOnly);
    const auto digest = store.ContentDigest();
    // On a read-only store this changes what is in memory, hence the new digest. When the save
    // throws, the deletion is taken back: both unreadable keys are listed again and the digest is
    // the first one.
    store.DeleteAll();
    EXPECT_NE(store.ContentDigest(), digest);
    EXPECT_THROW(store.Save(), PreferencesException);
    EXPECT_EQ(store.UnreadableEntries().size(), 2u) << "the file still holds them";
    EXPECT_EQ(store.ContentDigest(), digest);
  }
  {
    PreferencesStore store(file);
    store.DeleteKey("x/big");
    store.Save();
  }
  // In LIKE the underscore stands for any one character, so this would list both x/big and y/big
  // if they were there.
  EXPECT_EQ(Answer(file, "SELECT group_concat(key) FROM prefs WHERE key LIKE '_/big'"), "y/big");
  {
    PreferencesStore store(file);
    store.DeleteAll();
    store.Save();
  }
  EXPECT_EQ(Answer(file, "SELECT count(*) FROM prefs"), "0");
}

TEST(PreferencesStoreOddValuesTest, AStoreOfANewerLayoutIsOnlyReadOrFailsSayingSo) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  WriteSoundStore(file);
  // One more than the 2 that this store writes. The tables are left as they are, so the values can
  // still be read, but nothing may be saved.
  Execute(file, "PRAGMA user_version = 3");
  const std::string before = Answer(file, "SELECT group_concat(hex(value)) FROM prefs");
  {
    LogCapture log;
    PreferencesStore store(file);
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetString("c/record"), Record);
    EXPECT_TRUE(Warns(log, "it was made by a newer version of Tabula (layout 3)"));
    store.SetInt("a/int", 6);
    EXPECT_THROW(store.Save(), PreferencesException);
  }
  EXPECT_EQ(Answer(file, "PRAGMA user_version"), "3");
  EXPECT_EQ(Answer(file, "SELECT group_concat(hex(value)) FROM prefs"), before);

  // Now the tables no longer have the columns the store reads. Opening has to throw in either
  // access mode, and the message must still blame the newer layout.
  Execute(file, "ALTER TABLE prefs DROP COLUMN body_size");
  for (const auto access : {PreferencesStore::Access::Writable, PreferencesStore::Access::ReadOnly}) {
    try {
      PreferencesStore store(file, access);
      ADD_FAILURE() << "a newer layout whose tables read otherwise opened";
    } catch (const PreferencesException& error) {
      EXPECT_NE(std::string(error.what()).find("made by a newer version of Tabula"), std::string::npos)
          << error.what();
    }
  }
  EXPECT_EQ(Answer(file, "PRAGMA user_version"), "3");
}

// A global, because the hook is set as a plain function pointer and so cannot carry a captured
// value.
std::uintmax_t freeRoom = 0;
std::optional<std::uintmax_t> RoomOf(const fs::path&) { return freeRoom; }

TEST(PreferencesStoreOddValuesTest, BringingUpAnEarlierLayoutWaitsForTheRoomItNeeds) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  WriteBodiesStore(file);
  // Already giving back its free pages, so that no rebuild empties the log on its own.
  Execute(file, "PRAGMA auto_vacuum = INCREMENTAL; VACUUM");
  const auto size = fs::file_size(file);
  // Keeps the former hook, which the last line of the test puts back for whatever runs next in
  // this process.
  const auto system = PreferencesStore::SetFreeBytesOf(&RoomOf);
  // One byte less than three times the file's size. The store then stays on layout 1, read-only
  // but with every byte of the long string readable; with the exact amount, further down, it moves
  // to layout 2.
  freeRoom = 3 * size - 1;
  {
    LogCapture log;
    PreferencesStore store(file);
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetString("c/record"), Record);
    EXPECT_TRUE(Warns(log, "needs about 1 MB free"));
  }
  EXPECT_EQ(Answer(file, "PRAGMA user_version"), "1");

  freeRoom = 3 * size;
  {
    PreferencesStore store(file);
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_EQ(Answer(file, "PRAGMA user_version"), "2");
    // Looked at while the store is open, since SQLite normally removes the log file when the last
    // connection closes.
    EXPECT_EQ(fs::file_size(fs::path(file.string() + "-wal")), 0u) << "the log is emptied after it";
    EXPECT_EQ(store.GetString("c/record"), Record);
  }
  PreferencesStore::SetFreeBytesOf(system);
}

}  // namespace
}  // namespace Engine
