#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int RecordCount = 20;
constexpr std::size_t RecordBytes = 500'000;

std::string Record(int seed) {
  std::string record(RecordBytes, ' ');
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>('A' + (i * 7919 + seed) % 61);
  return record;
}

// A store file holding count project records of RecordBytes each, as a user with a full project
// list has; removed when the benchmark ends.
class ProjectStoreFile {
 public:
  explicit ProjectStoreFile(int count = RecordCount) {
    Engine::PreferencesStore store(File());
    for (int i = 0; i < count; ++i) store.SetString("projects/project_" + std::to_string(i), Record(i));
    store.SetInt("projects/count", count);
    store.Save();
  }
  std::filesystem::path File() const { return dir_ / "prefs.sqlite3"; }

 private:
  ScratchDir dir_;
};

void BM_PreferencesSaveOneChangedRecord(benchmark::State& state) {
  ProjectStoreFile file;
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
  ProjectStoreFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Engine::PreferencesStore store(file.File());
    benchmark::DoNotOptimize(store.GetInt("projects/count"));
  }
}
BENCHMARK(BM_PreferencesOpenStoreOf)->Arg(1)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
