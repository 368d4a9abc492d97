/*
 * Checks that a preferences file in either of two earlier layouts keeps its entries when
 * PreferencesStore opens it: brought up to user_version 2 when opened for writing, left as it is
 * when opened read-only. The two Write functions build the old files with plain SQL, the store
 * opens them, and RawDatabase then looks at the file without the store's code. The last test also
 * kills a child process at chosen writes during the upgrade and expects one complete layout, old
 * or new, afterwards.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/platform/engine/preferences/varied_text.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/write_killer.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Orvane::Testing::WriteKiller;
using Testing::VariedText;

// A plain connection that does not bring the file up, so it shows the layout as it stands. Each
// use is scoped or temporary where the store or a file copy comes next, because closing the last
// connection moves the write-ahead log into the main file.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~RawDatabase() { sqlite3_close(db_); }

  void Execute(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  // The first column of the first row, or -1 when there is none. No number expected in these tests
  // is -1, so a query without a row cannot pass by chance.
  std::int64_t Number(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    const std::int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
  }
  // Every row of the earlier layout, as that layout's reader saw them.
  std::vector<PreferenceEntry> WholeValueRows() {
    std::vector<PreferenceEntry> rows;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER:
          rows.push_back({key, static_cast<int>(sqlite3_column_int64(statement, 1))});
          break;
        case SQLITE_FLOAT:
          // SQLite keeps a float as a double; widening is exact, so the cast back gives the very
          // same float, 0.1f included.
          rows.push_back({key, static_cast<float>(sqlite3_column_double(statement, 1))});
          break;
        default:
          // The length comes from the column and not from a terminating zero, so an empty text and
          // one with zero bytes inside both come back whole.
          rows.push_back({key, std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                                           static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)))});
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }
  sqlite3* Handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// A store file of the layout that kept every value whole in its key's row, as earlier versions wrote it.
void WriteWholeValueStore(const fs::path& file, const std::vector<PreferenceEntry>& entries) {
  RawDatabase db(file);
  db.Execute("PRAGMA journal_mode = WAL");
  // The value column has no declared type, so SQLite converts nothing and each row keeps the type
  // it was bound with, which is how WholeValueRows tells the types apart.
  db.Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)");
  db.Execute("BEGIN");
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "INSERT INTO prefs VALUES (?1, ?2)", -1, &insert, nullptr), SQLITE_OK);
  for (const auto& entry : entries) {
    sqlite3_bind_text(insert, 1, entry.key.c_str(), -1, SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&entry.value)) sqlite3_bind_int(insert, 2, *number);
    if (const float* number = std::get_if<float>(&entry.value)) sqlite3_bind_double(insert, 2, *number);
    if (const auto* text = std::get_if<std::string>(&entry.value))
      sqlite3_bind_text64(insert, 2, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  // A statement left open would keep sqlite3_close from closing the connection.
  sqlite3_finalize(insert);
  db.Execute("COMMIT");
}

// A store file of the layout that kept bodies without their lengths in the keys' rows and kept its free
// pages, as the version before this one wrote it.
void WriteBodiesStore(const fs::path& file, const std::vector<PreferenceEntry>& entries) {
  RawDatabase db(file);
  // The page size has to be set before the switch to WAL and before the first table, since it can
  // no longer be changed in WAL mode.
  db.Execute("PRAGMA page_size = 65536");
  db.Execute("PRAGMA journal_mode = WAL");
  db.Execute("CREATE TABLE bodies (id INTEGER PRIMARY KEY, text BLOB NOT NULL)");
  db.Execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, body INTEGER)");
  // This number is how the two old layouts are told apart: the whole-value file never sets it and
  // so stays at 0.
  db.Execute("PRAGMA user_version = 1");
  db.Execute("BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* body = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "INSERT INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "INSERT INTO bodies (text) VALUES (?1)", -1, &body, nullptr), SQLITE_OK);
  for (const auto& entry : entries) {
    sqlite3_bind_text(insert, 1, entry.key.c_str(), -1, SQLITE_TRANSIENT);
    // sqlite3_reset keeps the bindings, so without this null a short value that follows a long one
    // would be inserted with the earlier row's body id.
    sqlite3_bind_null(insert, 3);
    if (const int* number = std::get_if<int>(&entry.value)) sqlite3_bind_int(insert, 2, *number);
    if (const float* number = std::get_if<float>(&entry.value)) sqlite3_bind_double(insert, 2, *number);
    if (const auto* text = std::get_if<std::string>(&entry.value)) {
      // Up to 1024 bytes a text stays whole in its row. Past that the row keeps the first 64 bytes
      // and the rest goes to bodies: 1025 bytes become 64 and 961.
      if (text->size() > 1024) {
        sqlite3_bind_blob64(body, 1, text->data() + 64, text->size() - 64, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(body), SQLITE_DONE);
        sqlite3_reset(body);
        sqlite3_bind_blob64(insert, 2, text->data(), 64, SQLITE_TRANSIENT);
        // The id has to be taken before the insert into prefs runs, because that insert changes
        // the connection's last rowid as well.
        sqlite3_bind_int64(insert, 3, sqlite3_last_insert_rowid(db.Handle()));
      } else {
        sqlite3_bind_text64(insert, 2, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      }
    }
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_finalize(body);
  db.Execute("COMMIT");
}

// Entries and WholeValueRows are compared with lists in this order. Comparing std::string goes
// byte by byte, like SQLite's default ORDER BY on a text key, so both sides agree for keys beyond
// ASCII too.
std::vector<PreferenceEntry> Sorted(std::vector<PreferenceEntry> entries) {
  std::ranges::sort(entries, {}, &PreferenceEntry::key);
  return entries;
}

TEST(PreferencesStoreMigrationTest, AStoreOfTheEarlierLayoutKeepsEveryKeyAndValue) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  // A character across the head's end.
  std::string splitCharacter = VariedText(63, 1) + "\xc3\xa9" + VariedText(2000, 2);
  // The sizes stand on both sides of the 1024-byte limit. In the split text the two-byte character
  // takes bytes 63 and 64, counted from 0, so a head of 64 bytes ends in its middle.
  const auto entries = Sorted({
      {"count", 3},
      {"negative", -2147483647 - 1},
      {"float", 0.1f},
      {"empty", std::string()},
      {"small", std::string("caf\xc3\xa9")},
      {"at the limit", VariedText(1024, 3)},
      {"just past it", VariedText(1025, 4)},
      {"split", splitCharacter},
      {"record", VariedText(500'000, 5)},
      {"same record", VariedText(500'000, 5)},
  });
  WriteWholeValueStore(file, entries);

  // The first open brings the file up, and the second reads what the first one left.
  for (int open = 0; open < 2; ++open) {
    PreferencesStore store(file);
    EXPECT_EQ(store.Entries(), entries) << "open " << open;
  }
  RawDatabase db(file);
  EXPECT_EQ(db.Number("PRAGMA user_version"), 2);
  // The four are the texts of 1025, 2065 and twice 500,000 bytes. Equal texts do not share a body,
  // and the one of exactly 1024 bytes has none.
  EXPECT_EQ(db.Number("SELECT count(*) FROM bodies"), 4) << "a body for every value past 1024 bytes";
}

TEST(PreferencesStoreMigrationTest, AStoreOfTheEarlierLayoutOpenedForReadingIsReadAsItIs) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  const auto entries = Sorted({{"count", 1}, {"record", VariedText(5000, 1)}, {"small", std::string("s")}});
  WriteWholeValueStore(file, entries);

  EXPECT_EQ(PreferencesStore(file, PreferencesStore::Access::ReadOnly).Entries(), entries);
  RawDatabase db(file);
  EXPECT_EQ(db.Number("PRAGMA user_version"), 0);
  EXPECT_EQ(db.WholeValueRows(), entries);
}

// The migration leaves no free half behind: the new layout is rebuilt once it is in, so the file is as
// large as its data, and gives back the room of what is deleted later.
TEST(PreferencesStoreMigrationTest, AMigratedStoreOfTheFirstLayoutIsTheSizeOfItsData) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  std::vector<PreferenceEntry> entries;
  for (int i = 0; i < 20; ++i) entries.push_back({"projects/project_" + std::to_string(i), VariedText(100'000, i)});
  entries.push_back({"projects/count", 20});
  entries = Sorted(entries);
  WriteWholeValueStore(file, entries);
  const auto before = fs::file_size(file);

  // The temporary store is closed at the end of this statement, so the size below is that of a
  // file no longer in use.
  EXPECT_EQ(PreferencesStore(file).Entries(), entries);
  EXPECT_LE(static_cast<double>(fs::file_size(file)), 1.10 * static_cast<double>(before));
  RawDatabase db(file);
  EXPECT_EQ(db.Number("PRAGMA freelist_count"), 0);
  // A file that already has tables can leave the mode without auto-vacuum only through a full
  // rebuild, so this value also shows that the rebuild took place.
  EXPECT_EQ(db.Number("PRAGMA auto_vacuum"), 2) << "incremental";
}

// The layout before this one kept bodies without their lengths and its free pages for later values.
TEST(PreferencesStoreMigrationTest, AStoreWithBodiesIsBroughtUpForWritingAndReadAsItIsOtherwise) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  const auto entries =
      Sorted({{"count", 2}, {"float", 0.5f}, {"small", std::string("s")}, {"record", VariedText(300'000, 1)},
              {"just past it", VariedText(1025, 2)}, {"at the limit", VariedText(1024, 3)}});
  WriteBodiesStore(file, entries);

  {
    PreferencesStore store(file, PreferencesStore::Access::ReadOnly);
    EXPECT_EQ(store.Entries(), entries);
    EXPECT_EQ(store.StringSize("record"), 300'000u);
    // The part asked for runs past the end: 10 bytes are left from 299,990 on, and those 10 are
    // returned instead of an error.
    EXPECT_EQ(store.ReadStringPart("record", 299'990, 20), VariedText(300'000, 1).substr(299'990));
  }
  EXPECT_EQ(RawDatabase(file).Number("PRAGMA user_version"), 1) << "read as it is";

  for (int open = 0; open < 2; ++open) {
    PreferencesStore store(file);
    EXPECT_EQ(store.Entries(), entries) << "open " << open;
    EXPECT_EQ(store.StringSize("just past it"), 1025u);
  }
  RawDatabase db(file);
  EXPECT_EQ(db.Number("PRAGMA user_version"), 2);
  EXPECT_EQ(db.Number("PRAGMA auto_vacuum"), 2) << "incremental";
  // The stored size counts the body alone, without the 64 bytes of the head: 299,936 for this
  // text.
  EXPECT_EQ(db.Number("SELECT body_size FROM prefs WHERE key = 'record'"), 300'000 - 64);
}

TEST(PreferencesStoreMigrationTest, KilledWhileBringingUpAStoreLeavesEitherLayoutWhole) {
  struct Layout {
    const char* name;
    void (*write)(const fs::path& file, const std::vector<PreferenceEntry>& entries);
    std::int64_t version;
    int records;
  };
  for (const Layout& layout : {Layout{"every value whole", &WriteWholeValueStore, 0, 30},
                               Layout{"bodies without their lengths", &WriteBodiesStore, 1, 10}}) {
    SCOPED_TRACE(layout.name);
    ScratchDir dir;
    const auto original = dir / "original.sqlite3";
    std::vector<PreferenceEntry> entries;
    for (int i = 0; i < layout.records; ++i)
      entries.push_back({"projects/project_" + std::to_string(i), VariedText(300'000, i)});
    entries.push_back({"projects/count", layout.records});
    entries = Sorted(entries);
    layout.write(original, entries);

    // How many writes bringing the store up and closing it makes here, so that the kills fall on the
    // first of them, on the last, spread between, and after the store is closed.
    const auto file = dir / "prefs.sqlite3";
    // Puts the untouched original back before every round. The log files of a killed round must go
    // too, or SQLite could apply them to the new copy.
    const auto fresh = [&] {
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
      fs::copy_file(original, file);
    };
    fresh();
    long writes = 0;
    {
      // Zero lets the killer count the writes without ever killing. The count is read while it
      // still lives and after the temporary store has closed, so the writes made by closing are
      // included.
      const WriteKiller counter(0);
      PreferencesStore{file};
      writes = WriteKiller::Count();
    }
    ASSERT_GT(writes, 2);

    constexpr long Rounds = 16;
    std::vector<long> killAt;
    // Spreads 16 kills evenly from the first write to the last: with 46 writes they fall on 1, 4,
    // 7 and so on up to 46.
    for (long round = 0; round < Rounds; ++round) killAt.push_back(1 + round * (writes - 1) / (Rounds - 1));
    killAt.push_back(0);  // never in a write: once the store is closed
    int keptEarlier = 0;
    int migrated = 0;
    for (const long at : killAt) {
      SCOPED_TRACE("killed at write " + std::to_string(at) + " of " + std::to_string(writes));
      fresh();
      // The child tells through the pipe when it has closed the store; its end closes when it dies.
      int done[2];
      ASSERT_EQ(pipe(done), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(done[0]);
        {
          const WriteKiller counter(at);
          try {
            PreferencesStore store(file);
          } catch (...) {
            // _exit ends the forked copy at once, without running the test program's own exit
            // handlers a second time.
            _exit(1);
          }
        }
        const char closed = 1;
        if (write(done[1], &closed, 1) != 1) _exit(1);
        // Waits for the parent's SIGKILL, so that a child which finished also ends by a signal and
        // the status check below holds for every round.
        pause();
        _exit(0);
      }
      // The parent must give up its own writing end first, or the read below would never see the
      // end of the pipe when the child dies without a word.
      close(done[1]);
      char closed = 0;
      const bool finished = read(done[0], &closed, 1) == 1;
      close(done[0]);
      EXPECT_EQ(finished, at == 0) << "a kill on a write falls while the store is brought up and closed";
      // A child that a write has already killed stays unreaped until waitpid, so its process id
      // cannot belong to another process yet.
      kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;

      {
        RawDatabase db(file);
        // The version tells which layout the kill left, so it has to be read before any store
        // opens the file for writing.
        if (db.Number("PRAGMA user_version") == layout.version) {
          ++keptEarlier;
          if (layout.version == 0) {
            EXPECT_EQ(db.WholeValueRows(), entries) << "the earlier layout is whole and readable as it was";
          }
        } else {
          ++migrated;
        }
      }
      // Reading comes first, because the writing open on the next line brings an earlier layout up
      // and would hide what the kill left.
      EXPECT_EQ(PreferencesStore(file, PreferencesStore::Access::ReadOnly).Entries(), entries) << "as the kill left it";
      EXPECT_EQ(PreferencesStore(file).Entries(), entries);
    }
    // The rounds have to reach both outcomes, or one of the two branches above would have gone
    // untested.
    EXPECT_GT(keptEarlier, 0) << "a kill on the first write leaves the earlier layout";
    EXPECT_GT(migrated, 0) << "a kill after the store is closed leaves the new one";
  }
}

}  // namespace
}  // namespace Engine
