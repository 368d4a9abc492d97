#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/project_stores.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/parallel_for.h"
#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/projects/record/base64.h"
#include "src/landing/projects/record/project_data.h"
#include "src/landing/projects/record/project_data_json.h"
#include "src/landing/projects/record/stored_record_reader.h"

namespace {

using Bench::BenchStore;
using Bench::DrawingCount;
using Bench::DrawingRecords;
using Bench::Drawings;
using Bench::PeakMegabytesAbove;
using Bench::StoreOf;
using Tabula::Landing::Core::Base64;
using Tabula::Landing::Core::ProjectData;
using Tabula::Landing::Infrastructure::PrefsProjectRepository;
using Tabula::Landing::Infrastructure::ProjectDataJson;
using Tabula::Landing::Infrastructure::StoredRecordReader;

constexpr int ListSize = 20;

// Closing a drawing as a new project: thumbnail, two PNG encodings, base64, the record and one store commit.
void BM_ProjectAdd(benchmark::State& state) {
  BenchStore store;
  PrefsProjectRepository repository;
  int drawing = 0;
  for (auto _ : state) benchmark::DoNotOptimize(repository.Add("3f9a1", Drawings()[drawing++ % DrawingCount]));
}
BENCHMARK(BM_ProjectAdd)->Unit(benchmark::kMillisecond);

// One tile of the project list.
void BM_ProjectGetThenThumbnail(benchmark::State& state) {
  BenchStore store(StoreOf(ListSize));
  PrefsProjectRepository repository;
  int index = 0;
  for (auto _ : state) {
    auto project = repository.Get(index++ % ListSize);
    benchmark::DoNotOptimize(project->GetThumbnailTexture());
  }
}
BENCHMARK(BM_ProjectGetThenThumbnail)->Unit(benchmark::kMillisecond);

// The tiles that the landing screen shows at once, whose thumbnails it decodes as it first draws.
constexpr std::size_t TilesOnAScreen = 12;

// The landing list's refresh as its presenter makes it, with the thumbnails of the first screen decoded
// together as the screen's first frame decodes them, from a store opened on the file.
void ListProjects(benchmark::State& state, int count) {
  BenchStore store(StoreOf(count));
  PrefsProjectRepository repository;
  const auto listWithFirstScreen = [&] {
    const auto list = repository.GetAll();
    std::vector<std::function<std::shared_ptr<Engine::Texture2D>()>> decodings;
    for (std::size_t i = 0; i < std::min(list.size(), TilesOnAScreen); ++i)
      decodings.push_back(list[i]->ThumbnailDecoding());
    std::vector<std::shared_ptr<Engine::Texture2D>> shown(decodings.size());
    Engine::ParallelFor(decodings.size(), [&](std::size_t i) { shown[i] = decodings[i](); });
    return std::pair(list, shown);
  };
  for (auto _ : state) benchmark::DoNotOptimize(listWithFirstScreen());
  // With a store opened afresh, as the landing screen finds it at start.
  store.Reopen();
  state.counters["peak_MB"] = PeakMegabytesAbove(listWithFirstScreen);
}

void BM_ProjectListOfTwenty(benchmark::State& state) { ListProjects(state, ListSize); }
BENCHMARK(BM_ProjectListOfTwenty)->Unit(benchmark::kMillisecond);

void BM_ProjectListOf(benchmark::State& state) { ListProjects(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ProjectListOf)->Arg(1)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the store has been through before a delete.
enum class BeforeDelete {
  Listed,  // the landing list read, as it always is before the user can pick a project to delete
  Opened,  // nothing read: every moved record is checked as it moves
};

// The longest delete: every later record moved down, committed at once, in a store as a new run of
// the application finds it.
void DeleteFirst(benchmark::State& state, int count, BeforeDelete before = BeforeDelete::Listed) {
  BenchStore store(StoreOf(count));
  PrefsProjectRepository repository;
  for (auto _ : state) {
    state.PauseTiming();
    store.Reopen();
    if (Engine::Preferences::GetInt(PrefsProjectRepository::ProjectCountKey) != count) {
      state.SkipWithError("the store was not brought back");
      break;
    }
    if (before == BeforeDelete::Listed) benchmark::DoNotOptimize(repository.GetAll());
    state.ResumeTiming();
    repository.Delete(0);
  }
}

void BM_ProjectDeleteFirstOfTwenty(benchmark::State& state) { DeleteFirst(state, ListSize); }
BENCHMARK(BM_ProjectDeleteFirstOfTwenty)->Unit(benchmark::kMillisecond);

void BM_ProjectDeleteFirstOf(benchmark::State& state) { DeleteFirst(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ProjectDeleteFirstOf)
    ->Arg(1)->Arg(5)->Arg(20)->Arg(50)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The parts of the above, to show where the time goes.

void BM_ProjectDeleteFirstOfTwentyUnlisted(benchmark::State& state) {
  DeleteFirst(state, ListSize, BeforeDelete::Opened);
}
BENCHMARK(BM_ProjectDeleteFirstOfTwentyUnlisted)->Unit(benchmark::kMillisecond);

void BM_ProjectDataFromBoard(benchmark::State& state) {
  const auto& board = Drawings()[0];
  for (auto _ : state) benchmark::DoNotOptimize(ProjectData(0, "3f9a1", board).ThumbnailStr());
}
BENCHMARK(BM_ProjectDataFromBoard)->Unit(benchmark::kMillisecond);

const ProjectDataJson& TypicalRecord() { return DrawingRecords()[7]; }

void BM_Base64EncodeBoard(benchmark::State& state) {
  const std::vector<std::uint8_t> png = Base64::Decode(TypicalRecord().boardStr);
  for (auto _ : state) benchmark::DoNotOptimize(Base64::Encode(png));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * png.size()));
}
BENCHMARK(BM_Base64EncodeBoard)->Unit(benchmark::kMicrosecond);

void BM_Base64DecodeBoard(benchmark::State& state) {
  const std::string& text = TypicalRecord().boardStr;
  for (auto _ : state) benchmark::DoNotOptimize(Base64::Decode(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Base64DecodeBoard)->Unit(benchmark::kMicrosecond);

void BM_RecordToJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TypicalRecord().ToJson());
}
BENCHMARK(BM_RecordToJson)->Unit(benchmark::kMicrosecond);

void BM_RecordRead(benchmark::State& state) {
  const std::string json = TypicalRecord().ToJson();
  for (auto _ : state) benchmark::DoNotOptimize(ProjectDataJson::Read(json));
  state.counters["KB"] = static_cast<double>(json.size()) / 1024.0;
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMicrosecond);

void BM_StoredRecordRead(benchmark::State& state) {
  const auto text = std::make_shared<const std::string>(TypicalRecord().ToJson());
  for (auto _ : state) benchmark::DoNotOptimize(StoredRecordReader::Read(text));
}
BENCHMARK(BM_StoredRecordRead)->Unit(benchmark::kMicrosecond);

// Reading one record's text from a store just opened, as the list does for every record.
void BM_StoredRecordFetch(benchmark::State& state) {
  BenchStore store(StoreOf(ListSize));
  int index = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (index % ListSize == 0) store.Reopen();
    state.ResumeTiming();
    const std::string key = std::string(PrefsProjectRepository::ProjectKeyPrefix) + std::to_string(index++ % ListSize);
    benchmark::DoNotOptimize(Engine::Preferences::GetSharedString(key));
  }
}
BENCHMARK(BM_StoredRecordFetch)->Unit(benchmark::kMicrosecond);

void BM_ThumbnailDecode(benchmark::State& state) {
  const std::string& text = TypicalRecord().thumbnailStr;
  for (auto _ : state) {
    ProjectData project(0, "p", "", text);
    benchmark::DoNotOptimize(project.GetThumbnailTexture());
  }
}
BENCHMARK(BM_ThumbnailDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
