/*
 * Runs the store against real SQLite files in a scratch folder and checks it from three sides: its
 * own answers, a second store opened on the same file, and direct SQL on the tables. The second
 * store sees only what was saved, which is how pending changes are told from written ones.
 * Failures come from guard objects that last for a block, so checks made after the block run
 * undisturbed. Many tests loop over a table of cases, each with its own trace name. The main
 * threads are what a save writes, what a failed one restores, when large bodies are shared, and
 * how unusable files are reported.
 */
#include "platform/engine/preferences/preferences_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "tests/platform/engine/preferences/file_number.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/store_failures.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::FileNumber;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Orvane::Testing::HeldWriteLock;
using Orvane::Testing::NoRoomToWrite;
using Orvane::Testing::WithoutPermissionOverride;

// For saves that must fail. A save that succeeds marks the test as failed, and Other is returned
// only to have a value. Exceptions of another type pass through to the test.
PreferencesFailure FailureOfSave(PreferencesStore& store) {
  try {
    store.Save();
  } catch (const PreferencesException& error) {
    return error.Failure();
  }
  ADD_FAILURE() << "the save succeeded";
  return PreferencesFailure::Other;
}

void Set(PreferencesStore& store, const PreferenceEntry& entry) {
  // The type held by the variant picks the setter, so a table of mixed entries can be written in
  // one loop.
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, int>) {
          store.SetInt(entry.key, value);
        } else if constexpr (std::is_same_v<T, float>) {
          store.SetFloat(entry.key, value);
        } else {
          store.SetString(entry.key, value);
        }
      },
      entry.value);
}

// Floats compare by bits, so that -0 differs from 0; any NaN matches any NaN.
bool Identical(const PreferenceValue& a, const PreferenceValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  // Reached unless both are floats. Two different types compare unequal, and ints and strings by
  // value.
  if (!x || !y) return a == b;
  return (std::isnan(*x) && std::isnan(*y)) || std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
}

// Binary mode keeps the bytes as they are, so that two readings can be compared for any change to
// the file.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the caller opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The store closes on return, leaving a saved file that this process no longer has open.
void SaveOneKey(const fs::path& file) {
  PreferencesStore store(file);
  store.SetInt("k", 1);
  store.Save();
}

// Changes the file behind the store's back, as another program would.
void ExecuteDirectly(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT_EQ leaves only this helper; the calling test goes on, with the failure recorded.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class PreferencesStoreTest : public ::testing::Test {
 protected:
  // Must stay above file_, whose initializer uses it. Each test gets its own fixture and so its
  // own folder.
  ScratchDir dir_;
  fs::path file_ = dir_ / "prefs.sqlite3";
};

TEST_F(PreferencesStoreTest, EveryTypeAndEdgeValueSurvivesReopenSortedByKey) {
  std::string record(600'000, ' ');
  // Repeats every 61 bytes, between 'A' and '}': byte 0 is 'A', byte 1 is 's'. A piece lost or
  // misplaced in this long value would mostly break the pattern.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>('A' + i * 7919 % 61);
  std::vector<PreferenceEntry> written = {
      {"string/unicode", std::string("ключ ✓")},
      {"int/min", std::numeric_limits<int>::min()},
      {"float/nan", std::numeric_limits<float>::quiet_NaN()},
      {"", std::string("the empty key")},
      {"int/max", std::numeric_limits<int>::max()},
      {"float/negative zero", -0.0f},
      {"float/tenth", 0.1f},
      {"float/denormal", std::numeric_limits<float>::denorm_min()},
      {"float/max", std::numeric_limits<float>::max()},
      {"float/minus infinity", -std::numeric_limits<float>::infinity()},
      {"int/zero", 0},
      {"o'clock\"; DROP TABLE prefs; --", 7},
      {"projects/project_12", record},
      {"string/empty", std::string()},
      {"string/not utf-8", std::string("\xff\xfe\x80", 3)},
      {"string/nul inside", std::string("a\0b", 3)},
  };
  {
    // The block closes the store, so what is read below can come only from the file.
    PreferencesStore store(file_);
    for (const auto& entry : written) Set(store, entry);
    store.Save();
  }

  auto expected = written;
  // Entries() answers in key order, the empty key first, while the table above is in no order.
  std::ranges::sort(expected, {}, &PreferenceEntry::key);
  auto read = PreferencesStore(file_).Entries();
  // An assertion, because the loop below indexes both lists by the same number.
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].key, expected[i].key);
    // Plain == would reject the NaN that came back correctly and accept 0 in place of -0.
    EXPECT_TRUE(Identical(read[i].value, expected[i].value)) << "key '" << expected[i].key << "'";
  }
}

TEST_F(PreferencesStoreTest, ReadingAnAbsentKeyOrAnotherTypeGivesTheDefault) {
  {
    PreferencesStore store(file_);
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    store.Save();
  }
  // Opened again, so the types tested are those read back from the file and not those just set.
  PreferencesStore store(file_);
  struct Case {
    const char* key;
    bool present;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Each present key answers for its own type alone: "i" gives 7 as an int but the default as a
  // float or a string. Nothing is converted.
  for (const Case& c : {Case{"i", true, 7, -1.5f, "default"}, Case{"f", true, -1, 2.5f, "default"},
                        Case{"s", true, -1, -1.5f, "text"}, Case{"absent", false, -1, -1.5f, "default"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.HasKey(c.key), c.present);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
  }
  // Without a default given, a key of another type answers 0, 0.0 or the empty string.
  EXPECT_EQ(store.GetInt("s"), 0);
  EXPECT_EQ(store.GetFloat("i"), 0.0f);
  EXPECT_EQ(store.GetString("f"), "");
}

TEST_F(PreferencesStoreTest, ChangesReachTheFileOnlyOnSave) {
  // Optional so that the test can destroy the store halfway, with a change still pending.
  std::optional<PreferencesStore> store(std::in_place, file_);
  store->SetInt("kept", 1);
  EXPECT_EQ(store->GetInt("kept"), 1);
  // A second store on the same file stands for any other reader: it sees nothing until the first
  // one saves.
  EXPECT_FALSE(PreferencesStore(file_).HasKey("kept"));
  store->Save();
  EXPECT_EQ(PreferencesStore(file_).GetInt("kept"), 1);

  store->DeleteKey("kept");
  EXPECT_FALSE(store->HasKey("kept"));
  EXPECT_TRUE(PreferencesStore(file_).HasKey("kept"));
  store->Save();
  EXPECT_FALSE(PreferencesStore(file_).HasKey("kept"));

  store->SetInt("unsaved", 2);
  // Closing is not saving: the pending "unsaved" must be gone with the store.
  store.reset();
  EXPECT_FALSE(PreferencesStore(file_).HasKey("unsaved"));
}

TEST_F(PreferencesStoreTest, DeleteAllThenSaveLeavesOnlyTheKeysSetAfterIt) {
  PreferencesStore store(file_);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.Save();

  store.DeleteAll();
  EXPECT_TRUE(store.Entries().empty());
  store.SetInt("b", 3);
  store.SetInt("c", 4);
  // The file still holds the old "a" and "b" until the save, even though memory already shows the
  // new "b" and "c".
  EXPECT_EQ(PreferencesStore(file_).Entries().size(), 2u);
  store.Save();
  EXPECT_EQ(PreferencesStore(file_).Entries(), (std::vector<PreferenceEntry>{{"b", 3}, {"c", 4}}));
}

TEST_F(PreferencesStoreTest, SaveWritesOnlyTheKeysThatChanged) {
  PreferencesStore store(file_);
  store.SetInt("untouched", 1);
  store.SetInt("same", 1);
  store.Save();
  // Marks both rows with a value the store does not know of. A row that the next save writes loses
  // its 99, and one it leaves alone keeps it.
  ExecuteDirectly(file_, "UPDATE prefs SET value = 99");

  // Equal to what the store holds in memory, so it counts as no change and the row must keep its
  // 99.
  store.SetInt("same", 1);
  store.SetInt("changed", 2);
  store.Save();
  EXPECT_EQ(PreferencesStore(file_).Entries(),
            (std::vector<PreferenceEntry>{{"changed", 2}, {"same", 99}, {"untouched", 99}}));
}

TEST_F(PreferencesStoreTest, AFailedSaveWritesNothingAndDropsItsChanges) {
  struct Case {
    const char* name;
    // Starts the failure and returns the object that keeps it up. A shared_ptr<void> can carry
    // either guard type and still runs the right destructor when it goes.
    std::function<std::shared_ptr<void>(const fs::path& file)> fail;
    PreferencesFailure failure;
    const char* reason;
  };
  const Case cases[] = {
      {"no room to write", [](const fs::path&) { return std::make_shared<NoRoomToWrite>(); },
       PreferencesFailure::DiskError, "disk I/O error"},
      {"locked by another connection", [](const fs::path& file) { return std::make_shared<HeldWriteLock>(file); },
       PreferencesFailure::Busy, "database is locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new file, so the entries of the previous one cannot pass for its
    // own.
    fs::remove(file_);
    PreferencesStore store(file_);
    store.SetInt("changed", 1);
    store.SetInt("deleted", 1);
    store.Save();
    const auto committed = store.Entries();
    // One change of each kind, an overwrite, a delete and an added large string, so that each has
    // to be undone.
    store.SetInt("changed", 2);
    store.DeleteKey("deleted");
    store.SetString("added", std::string(100'000, 'n'));

    {
      // Lives to the end of this block only. The reads and the retry that follow must find the
      // file usable again.
      const auto failing = c.fail(file_);
      try {
        store.Save();
        ADD_FAILURE() << "the save succeeded";
      } catch (const PreferencesException& error) {
        EXPECT_EQ(error.Failure(), c.failure);
        EXPECT_THAT(error.what(), AllOf(HasSubstr("Cannot save"), HasSubstr(file_.string()), HasSubstr(c.reason)));
      }
    }
    // File and memory must both be back at the last good save, not just one of them.
    EXPECT_EQ(PreferencesStore(file_).Entries(), committed);
    EXPECT_EQ(store.Entries(), committed) << "the failed changes are still seen";

    // A retry writes what is asked then, and nothing of the failed save.
    store.SetInt("retried", 3);
    store.Save();
    EXPECT_EQ(PreferencesStore(file_).Entries(),
              (std::vector<PreferenceEntry>{{"changed", 1}, {"deleted", 1}, {"retried", 3}}));
  }
}

TEST_F(PreferencesStoreTest, AFailedSaveAfterDeleteAllBringsEveryEntryBack) {
  PreferencesStore store(file_);
  store.SetInt("a", 1);
  store.SetString("b", "two");
  store.Save();
  // The overwrite comes before DeleteAll and the new key after it. The failed save must bring back
  // the saved 1, not the pending 5, and forget "c".
  store.SetInt("a", 5);
  store.DeleteAll();
  store.SetInt("c", 3);
  {
    NoRoomToWrite full;
    EXPECT_THROW(store.Save(), PreferencesException);
  }
  EXPECT_EQ(store.Entries(), (std::vector<PreferenceEntry>{{"a", 1}, {"b", std::string("two")}}));
}

TEST_F(PreferencesStoreTest, CountsTheKeysWithAPrefix) {
  PreferencesStore store(file_);
  // "p0" sorts right after the "p/" keys, since '0' follows '/' in ASCII, and "o/0" and "q/0" lie
  // on either side. A count that runs one key too far would show: "p/" has 3, while "p" has 5,
  // itself and "p0" included.
  for (const char* key : {"p", "p/0", "p/1", "p/10", "p0", "q/0", "o/0"}) store.SetInt(key, 1);
  EXPECT_EQ(store.CountKeysWithPrefix("p/"), 3u);
  EXPECT_EQ(store.CountKeysWithPrefix("p"), 5u);
  EXPECT_EQ(store.CountKeysWithPrefix("r"), 0u);
}

// An existing store that cannot be written still shows what it holds, and says that nothing can be
// saved; the file stays as it was.
TEST(PreferencesStoreOpenTest, AStoreThatCannotBeWrittenOpensReadOnly) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> protect;
    // Left by a process that was killed: the latest save only in the write-ahead log.
    bool logLeftBehind;
  };
  const Case cases[] = {
      {"write-protected file",
       [](const fs::path& dir) { fs::permissions(dir / "prefs.sqlite3", fs::perms::owner_read); }, false},
      {"write-protected folder",
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); }, false},
      {"write-protected folder, log left behind",
       [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); }, true},
      {"full disk", [](const fs::path&) {}, false},
      {"full disk, log left behind", [](const fs::path&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    SaveOneKey(file);
    if (c.logLeftBehind) {
      // The child opens its store after the fork, and the parent's is already closed, because an
      // SQLite connection must not be carried across a fork.
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        PreferencesStore writer(file);
        writer.SetInt("latest", 2);
        writer.Save();
        _exit(0);  // without closing, so that the log keeps the save
      }
      int status = 0;
      waitpid(child, &status, 0);
      // SQLite normally removes the log when the last connection closes, so its presence shows
      // that the child ended without closing.
      ASSERT_TRUE(fs::exists(dir / "prefs.sqlite3-wal"));
    }
    // The shared-memory file is an index of the log that SQLite can rebuild. Without it, opening
    // has to cope with a log that has no index ready.
    fs::remove(dir / "prefs.sqlite3-shm");
    // Taken before the protection is applied and compared at the end. It covers the main file
    // alone, where the "latest" of a log left behind need not be yet.
    const std::string before = Bytes(file);
    std::vector<PreferenceEntry> expected{{"k", 1}};
    // The save that is only in the log must be seen too, even where nothing can be written.
    if (c.logLeftBehind) expected.push_back({"latest", 2});
    c.protect(dir.Path());
    {
      // Must be in place before the store opens: a process running as root is not held back by
      // permission bits, and the protected cases would then test nothing.
      WithoutPermissionOverride asOwner;
      std::optional<NoRoomToWrite> full;
      // Chosen by the start of the case's name, so renaming a "full disk" case would switch its
      // failure off.
      if (std::string_view(c.name).starts_with("full disk")) full.emplace();
      PreferencesStore store(file);
      EXPECT_TRUE(store.IsReadOnly());
      EXPECT_EQ(store.Entries(), expected);
      store.SetInt("k", 7);
      EXPECT_THAT([&] { store.Save(); },
                  ThrowsMessage<PreferencesException>(
                      AllOf(HasSubstr("Cannot save"), HasSubstr(file.string()), HasSubstr("read-only"))));
      // The pending 7 was dropped by the failed save, as with any other failure.
      EXPECT_EQ(store.GetInt("k"), 1);
      EXPECT_EQ(FailureOfSave(store), PreferencesFailure::ReadOnly) << "without changes too";
    }
    // Makes the folder writable again, without which its contents could not be removed afterwards.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(Bytes(file), before);
  }
}

TEST_F(PreferencesStoreTest, ALargeValueMovedToAnotherKeyWithANewHeadKeepsItsBody) {
  const std::string body(200'000, 'b');
  {
    PreferencesStore store(file_);
    // The three values differ only in their second byte, and the 200,000 that follow are the same.
    for (int i = 0; i < 3; ++i) store.SetString("record" + std::to_string(i), "{" + std::to_string(i) + body);
    store.Save();
  }
  const auto fileSize = fs::file_size(file_);
  {
    // Records 1 and 2 move down one place with their numbers rewritten, as a delete of record 0 does,
    // holding what it moves until the save.
    PreferencesStore store(file_);
    const auto record1 = store.GetSharedString("record1");
    const auto record2 = store.GetSharedString("record2");
    // Both strings were read first, so overwriting record1 on the next line cannot affect what
    // record0 was given.
    store.SetString("record0", "{0" + record1->substr(2));
    store.SetString("record1", "{1" + record2->substr(2));
    store.DeleteKey("record2");
    store.Save();
  }

  EXPECT_EQ(PreferencesStore(file_).Entries(),
            (std::vector<PreferenceEntry>{{"record0", "{0" + body}, {"record1", "{1" + body}}));
  EXPECT_EQ(FileNumber(file_, "SELECT count(*) FROM bodies"), 2) << "the deleted record's body went with it";
  // The file may grow by less than 100,000 bytes, half of one body, which leaves room for
  // bookkeeping but not for an added body.
  EXPECT_LT(fs::file_size(file_), fileSize + body.size() / 2) << "no body was written again";
}

TEST_F(PreferencesStoreTest, AValueSetWithANewStartSharesTheBodyOfTheOneItComesFrom) {
  struct Case {
    const char* name;
    std::string start;       // in place of the first `replaced` bytes: "{" and the digit, or more
    std::size_t replaced;
    bool holdSource;         // the source read before the move
    bool failFirstSave;      // a save that fails drops the move
    std::int64_t newBodies;  // bodies written by the move
  };
  const Case cases[] = {
      {"same length, source unread", "[7", 2, false, false, 0},
      {"same length, source held", "[7", 2, true, false, 0},
      {"longer start", "[77", 2, false, false, 0},
      {"shorter start", "[", 2, true, false, 0},
      {"replacing more than the head", "[7", 100, false, false, 2},
      {"after a failed save", "[7", 2, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log and its index go with the file. A log left from the previous case could otherwise be
    // taken for part of the new database.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix);
    // Each record has its own letter and length, 5000 'a', 5001 'b' and 5002 'c' after the
    // two-byte start, so a body joined to the wrong key shows at once.
    std::vector<PreferenceEntry> saved;
    for (int i = 0; i < 3; ++i)
      saved.push_back({"record" + std::to_string(i), "{" + std::to_string(i) + std::string(5000 + i, char('a' + i))});
    saved.push_back({"small", std::string("s")});
    {
      PreferencesStore store(file_);
      for (const auto& entry : saved) store.SetString(entry.key, std::get<std::string>(entry.value));
      store.Save();
    }
    // What a move must give, worked out on plain strings. For record1 a start of "[77" in place of
    // 2 bytes gives "[77" and all 5001 'b'; "[7" in place of 100 leaves 4903 of them.
    const auto moved = [&](int from) { return c.start + std::get<std::string>(saved[from].value).substr(c.replaced); };
    const std::vector<PreferenceEntry> after = {
        {"record0", moved(1)}, {"record1", moved(2)}, {"small", std::string("s")}};
    // Bodies written from here on are told by an id above the highest one now, so the query has to
    // be built before the moves are saved.
    const std::string newBodies = "SELECT count(*) FROM bodies WHERE id > " +
                                  std::to_string(FileNumber(file_, "SELECT max(id) FROM bodies"));

    PreferencesStore store(file_);
    const auto held = c.holdSource ? store.GetSharedString("record1") : nullptr;
    const auto move = [&] {
      // The order matters: record0 takes from record1 before record1 is itself replaced from
      // record2. The move from "absent" must do nothing, and only then does record2 go.
      store.SetStringWithNewStart("record0", "record1", c.replaced, c.start);
      store.SetStringWithNewStart("record1", "record2", c.replaced, c.start);
      store.SetStringWithNewStart("record2", "absent", c.replaced, c.start);
      store.DeleteKey("record2");
    };
    move();
    EXPECT_EQ(store.Entries(), after) << "read before the save";
    if (c.failFirstSave) {
      {
        NoRoomToWrite full;
        EXPECT_THROW(store.Save(), PreferencesException);
      }
      // The failed save undoes the moves in memory and leaves the file alone. The same moves are
      // then made again and must still share the bodies.
      EXPECT_EQ(store.Entries(), saved);
      EXPECT_EQ(PreferencesStore(file_).Entries(), saved);
      move();
    }
    store.Save();
    EXPECT_EQ(store.Entries(), after);
    EXPECT_EQ(PreferencesStore(file_).Entries(), after);
    // Sharing writes no new body. With 100 bytes replaced, the cut falls inside the part kept in
    // the body, so both moved records need a new one.
    EXPECT_EQ(FileNumber(file_, newBodies.c_str()), c.newBodies);
    // Each of the three records starts with a body and "small" has none. Two remain in every case,
    // whether shared or newly written.
    EXPECT_EQ(FileNumber(file_, "SELECT count(*) FROM bodies"), 2) << "the deleted record's body went with it";
  }
}

// What a caller learnt of a value is tied to its revision, so every way the value can change must
// give a new one, and a save that changes nothing in memory must not.
TEST_F(PreferencesStoreTest, AValuesRevisionChangesWithTheValueAndOnlyThen) {
  const std::string large(3000, 'l');
  // Held by pointer so that the last step can replace it. The steps capture the pointer by
  // reference and reach whichever store is current.
  auto store = std::make_unique<PreferencesStore>(file_);
  store->SetString("large", large);
  store->SetString("moved", large);
  store->SetInt("small", 1);
  store->Save();
  // 0 is kept for absent keys, which is why the loop below insists on a nonzero start.
  EXPECT_EQ(store->Revision("absent"), 0u);

  struct Step {
    const char* name;
    // The key whose revision is compared before and after the step. The steps run in order and
    // build on each other's values.
    const char* key;
    std::function<void()> act;
    bool changes;
  };
  const Step steps[] = {
      {"a save", "large", [&] { store->Save(); }, false},
      {"the same value set again", "small", [&] { store->SetInt("small", 1); }, false},
      {"another value", "small", [&] { store->SetInt("small", 2); }, true},
      {"a value set with a new start", "moved", [&] { store->SetStringWithNewStart("moved", "large", 1, "m"); }, true},
      {"the save of a new start", "moved", [&] { store->Save(); }, false},
      {"a failed save", "small",
       [&] {
         store->SetInt("small", 3);
         // "small" is 2 before this step and 2 again after the failed save, with 3 pending in
         // between. Its revision must match neither earlier one, or what a caller learnt from the
         // 3 would be taken to hold for the 2.
         const std::uint64_t pending = store->Revision("small");
         {
           NoRoomToWrite full;
           EXPECT_THROW(store->Save(), PreferencesException);
         }
         EXPECT_NE(store->Revision("small"), pending) << "the saved value came back";
       },
       true},
      {"the store opened afresh", "large", [&] { store = std::make_unique<PreferencesStore>(file_); }, true},
  };
  // A store opened afresh must not reuse the old one's revision even for an unchanged value, so
  // revisions kept from a closed store never match by chance.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::uint64_t before = store->Revision(step.key);
    ASSERT_NE(before, 0u);
    step.act();
    EXPECT_EQ(store->Revision(step.key) != before, step.changes);
  }
  store->DeleteKey("small");
  EXPECT_EQ(store->Revision("small"), 0u);
}

// A value moved with a shorter start keeps a shorter head; saved again over its own body, it must still
// read back byte for byte.
TEST_F(PreferencesStoreTest, AValueWhoseHeadShrankIsSavedAgainOverItsBody) {
  const std::string body(5000, 'b');
  {
    PreferencesStore store(file_);
    store.SetString("record1", "{10," + body);
    store.Save();
    // Four bytes, "{10,", give way to three, "{9,", so the value is one byte shorter while its
    // 5000 'b' stay in the shared body.
    store.SetStringWithNewStart("record0", "record1", 4, "{9,");
    // record0 is now the only user of the body, which must survive the deletion of the key it was
    // first saved under.
    store.DeleteKey("record1");
    store.Save();
  }
  const std::string bodies = "SELECT count(*) FROM bodies";
  {
    PreferencesStore store(file_);
    const auto held = store.GetSharedString("record0");
    ASSERT_TRUE(held);
    // Drops the three bytes of "{9," and puts "{8," in their place: the same length, with the same
    // 5000 bytes behind it.
    store.SetString("record0", "{8," + held->substr(3));
    store.Save();
  }
  EXPECT_EQ(PreferencesStore(file_).Entries(), (std::vector<PreferenceEntry>{{"record0", "{8," + body}}));
  EXPECT_EQ(FileNumber(file_, bodies.c_str()), 1) << "the body was named again, not written again";
}

TEST(PreferencesStoreOpenTest, UnusableFileFailsWithItsNameAndTheReason) {
  struct Case {
    const char* name;
    // Puts the obstacle in place and returns the path to open.
    std::function<fs::path(const fs::path& dir)> prepare;
    const char* reason;
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& dir) {
         // An SQLite file starts with a fixed header text. These bytes do not, so SQLite refuses
         // the file.
         WriteBytes(dir / "prefs.sqlite3", std::string(4096, '\x5a') + "garbage, not a database");
         return dir / "prefs.sqlite3";
       },
       "file is not a database"},
      {"a folder in the way",
       [](const fs::path& dir) {
         fs::create_directory(dir / "prefs.sqlite3");
         return dir / "prefs.sqlite3";
       },
       "Is a directory"},
      {"missing folder", [](const fs::path& dir) { return dir / "absent" / "prefs.sqlite3"; },
       "No such file or directory"},
      {"write-protected folder",
       [](const fs::path& dir) {
         // Here the file does not exist yet and cannot be created, so opening fails. An existing
         // file in such a folder opens read-only instead.
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "prefs.sqlite3";
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::path file = c.prepare(dir.Path());
    std::optional<std::string> before;
    // Only the first case leaves a regular file. For a folder or a missing path there are no bytes
    // to compare later.
    if (fs::is_regular_file(file)) before = Bytes(file);
    {
      WithoutPermissionOverride asOwner;
      EXPECT_THAT([&] { PreferencesStore store(file); },
                  ThrowsMessage<PreferencesException>(
                      AllOf(HasSubstr("Cannot open"), HasSubstr(file.string()), HasSubstr(c.reason))));
    }
    if (before) {
      // A file that could not be opened as a store must be left as found, not replaced by an empty
      // one.
      EXPECT_EQ(Bytes(file), *before);
    }
    // Needed for the write-protected case, whose folder could not be emptied otherwise; it does no
    // harm to the rest.
    fs::permissions(dir.Path(), fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace Engine
