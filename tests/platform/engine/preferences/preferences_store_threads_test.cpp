#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Longer with every number, so that readers kept between values read shorter ones after longer ones.
std::string Large(char fill, int number) {
  return "{" + std::to_string(number) + std::string(3000 + 500 * static_cast<std::size_t>(number), fill);
}

struct Got {
  std::optional<std::string> text;
  bool failed = false;
  bool operator==(const Got&) const = default;
};

// ReadStrings' answers; each key must be answered once.
std::map<std::string, Got> ReadAll(const PreferencesStore& store, const std::vector<std::string>& keys) {
  std::mutex mutex;
  std::map<std::string, Got> got;
  std::vector<int> answers(keys.size(), 0);
  store.ReadStrings(keys, [&](std::size_t i, const StringRead& read) {
    const std::lock_guard lock(mutex);
    ++answers[i];
    Got& answer = got[keys[i]];
    if (read.text) answer.text = std::string(*read.text);
    answer.failed = read.failure.has_value();
  });
  EXPECT_EQ(answers, std::vector<int>(keys.size(), 1));
  return got;
}

// What GetSharedString answers for each key, one at a time.
std::map<std::string, Got> OneByOne(const PreferencesStore& store, const std::vector<std::string>& keys) {
  std::map<std::string, Got> got;
  for (const auto& key : keys) {
    const auto text = store.GetSharedString(key);
    got[key] = text ? Got{*text, false} : Got{};
  }
  return got;
}

TEST(PreferencesStoreReadStringsTest, GivesWhatGetSharedStringGivesForEveryKindOfEntry) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  {
    PreferencesStore store(file);
    for (int i = 0; i < 24; ++i) store.SetString("saved" + std::to_string(i), Large(char('a' + i), i));
    store.SetString("small", "s");
    store.SetInt("int", 5);
    store.Save();
  }
  for (const auto access : {PreferencesStore::Access::Writable, PreferencesStore::Access::ReadOnly}) {
    PreferencesStore store(file, access);
    std::vector<std::string> keys = {"small", "int", "absent"};
    for (int i = 0; i < 24; ++i) keys.push_back("saved" + std::to_string(i));
    const auto held = store.GetSharedString("saved3");  // answered from memory
    if (access == PreferencesStore::Access::Writable) {
      store.SetString("unsaved", Large('u', 1));
      store.SetStringWithNewStart("moved", "saved5", 2, "[5");  // a new head on a saved body
      store.DeleteKey("saved7");
      keys.insert(keys.end(), {"unsaved", "moved"});
    }
    const auto got = ReadAll(store, keys);
    EXPECT_EQ(got, OneByOne(store, keys));
    EXPECT_EQ(got.at("saved0").text, Large('a', 0));
    EXPECT_FALSE(got.at("int").text);
    // One key a call takes the reader the call before gave back: a long value, then a shorter one.
    for (const char* key : {"saved23", "saved1"}) EXPECT_EQ(ReadAll(store, {key}), OneByOne(store, {key})) << key;
  }
}

TEST(PreferencesStoreReadStringsTest, ABodyThatCannotBeReadFailsItsKeyAlone) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.sqlite3";
  PreferencesStore store(file);
  for (int i = 0; i < 4; ++i) store.SetString("saved" + std::to_string(i), Large(char('a' + i), i));
  store.Save();
  // Another program takes a body away behind the store's back.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM bodies WHERE id = (SELECT body FROM prefs WHERE key = 'saved2')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  const auto got = ReadAll(store, {"saved0", "saved1", "saved2", "saved3"});
  EXPECT_TRUE(got.at("saved2").failed);
  EXPECT_FALSE(got.at("saved2").text);
  for (const char* key : {"saved0", "saved1", "saved3"}) {
    EXPECT_FALSE(got.at(key).failed) << key;
    EXPECT_EQ(got.at(key).text, store.GetString(key)) << key;
  }
}

}  // namespace
}  // namespace Engine
