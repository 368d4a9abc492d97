#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int RecordCount = 20;
constexpr std::size_t RecordBytes = 500'000;

std::string Record(int seed) {
  std::string record(RecordBytes, ' ');
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>('A' + (i * 7919 + seed) % 61);
  return record;
}

std::string ProjectKey(int index) { return "projects/project_" + std::to_string(index); }

// A store file holding count project records of RecordBytes each, as a user with a full project list
// has, made once per count for every benchmark of the run: a thousand of them is half a gigabyte.
// Saved a few records at a time, as a user adds them, and closed, so that its log is in the file.
const fs::path& StoreOf(int count) {
  static std::map<int, ScratchDir> folders;
  if (const auto found = folders.find(count); found != folders.end()) return found->second.Path();
  const fs::path& folder = folders[count].Path();
  Engine::PreferencesStore store(folder / "prefs.sqlite3");
  for (int i = 0; i < count; ++i) {
    store.SetString(ProjectKey(i), Record(i));
    if (i % 50 == 49) store.Save();
  }
  store.SetInt("projects/count", count);
  store.Save();
  return folder;
}

// A copy of a prepared store, in a folder of its own, for a benchmark that changes it.
class StoreCopy {
 public:
  explicit StoreCopy(const fs::path& folder) { fs::copy(folder / "prefs.sqlite3", File()); }
  fs::path File() const { return dir_ / "prefs.sqlite3"; }

 private:
  ScratchDir dir_;
};

void BM_PreferencesSaveOneChangedRecord(benchmark::State& state) {
  StoreCopy file(StoreOf(RecordCount));
  Engine::PreferencesStore store(file.File());
  std::string record = Record(0);
  for (auto _ : state) {
    state.PauseTiming();
    ++record[record.size() / 2];
    store.SetString("projects/project_7", record);
    state.ResumeTiming();
    store.Save();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RecordBytes));
}
BENCHMARK(BM_PreferencesSaveOneChangedRecord)->Unit(benchmark::kMillisecond);

// Opening the store as the application does at start, and reading the count as the landing list does first.
void BM_PreferencesOpenStoreOf(benchmark::State& state) {
  const fs::path file = StoreOf(static_cast<int>(state.range(0))) / "prefs.sqlite3";
  for (auto _ : state) {
    Engine::PreferencesStore store(file);
    benchmark::DoNotOptimize(store.GetInt("projects/count"));
  }
}
BENCHMARK(BM_PreferencesOpenStoreOf)
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// Reads of one record, each from a store opened afresh, so that nothing of it is in the store's memory or
// SQLite's cache; the file is in the system's, as it is for a store in use.
template <typename Read>
void ReadFromAFreshStore(benchmark::State& state, std::size_t bytes, Read read) {
  const fs::path file = StoreOf(RecordCount) / "prefs.sqlite3";
  std::optional<Engine::PreferencesStore> store;
  for (auto _ : state) {
    state.PauseTiming();
    store.reset();
    store.emplace(file);
    state.ResumeTiming();
    read(*store);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The last 64 KB of a record.
void BM_PreferencesReadStringTail(benchmark::State& state) {
  constexpr std::size_t TailBytes = 64 * 1024;
  ReadFromAFreshStore(state, TailBytes, [](Engine::PreferencesStore& store) {
    const std::string tail = store.ReadStringPart("projects/project_7", RecordBytes - TailBytes, TailBytes);
    benchmark::DoNotOptimize(tail.data());
  });
}
BENCHMARK(BM_PreferencesReadStringTail)->Unit(benchmark::kMicrosecond);

// The whole of the same record, to set the tail's figure against.
void BM_PreferencesReadWholeString(benchmark::State& state) {
  ReadFromAFreshStore(state, RecordBytes, [](Engine::PreferencesStore& store) {
    benchmark::DoNotOptimize(store.GetSharedString("projects/project_7"));
  });
}
BENCHMARK(BM_PreferencesReadWholeString)->Unit(benchmark::kMicrosecond);

// A store of count records in the first layout, every value whole in its key's row, as the first
// versions wrote it (pages of the default size, a write-ahead log), made once per count.
const fs::path& FirstLayoutStoreOf(int count) {
  static std::map<int, ScratchDir> folders;
  if (const auto found = folders.find(count); found != folders.end()) return found->second.Path();
  const fs::path& folder = folders[count].Path();
  sqlite3* db = nullptr;
  sqlite3_open((folder / "prefs.sqlite3").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value); BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2)", -1, &insert, nullptr);
  for (int i = 0; i < count; ++i) {
    const std::string key = ProjectKey(i);
    const std::string record = Record(i);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const std::string countRow = "INSERT INTO prefs VALUES ('projects/count', " + std::to_string(count) + "); COMMIT";
  sqlite3_exec(db, countRow.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return folder;
}

// Bringing a store of the first layout up to this one, as the first start of a new version does;
// file_ratio is the migrated file's size over the old one's.
void BM_PreferencesMigrateFirstLayoutOf(benchmark::State& state) {
  const fs::path original = FirstLayoutStoreOf(static_cast<int>(state.range(0))) / "prefs.sqlite3";
  double ratio = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<StoreCopy> copy(std::in_place, original.parent_path());
    state.ResumeTiming();
    { Engine::PreferencesStore store(copy->File()); }
    state.PauseTiming();
    ratio = static_cast<double>(fs::file_size(copy->File())) / static_cast<double>(fs::file_size(original));
    copy.reset();
    state.ResumeTiming();
  }
  state.counters["file_ratio"] = ratio;
}
BENCHMARK(BM_PreferencesMigrateFirstLayoutOf)->Arg(100)->Unit(benchmark::kMillisecond);

// Deleting every other record and giving back the room, a frame's step at a time as the frame loop
// does; file_ratio is the file's size after over before, frames the steps it took.
void BM_PreferencesReclaimHalfOf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  constexpr std::size_t BytesPerFrame = 1 << 20;
  double ratio = 0;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<StoreCopy> copy(std::in_place, StoreOf(count));
    const auto before = static_cast<double>(fs::file_size(copy->File()));
    state.ResumeTiming();
    {
      Engine::PreferencesStore store(copy->File());
      for (int i = 1; i < count; i += 2) store.DeleteKey(ProjectKey(i));
      store.Save();
      frames = 0;
      while (store.ReclaimSpace(BytesPerFrame)) ++frames;
    }
    state.PauseTiming();
    ratio = static_cast<double>(fs::file_size(copy->File())) / before;
    copy.reset();
    state.ResumeTiming();
  }
  state.counters["file_ratio"] = ratio;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_PreferencesReclaimHalfOf)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
