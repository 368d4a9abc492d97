#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/base64.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/projects/project_data_json.h"

namespace {

using Tabula::Landing::Core::Base64;
using Tabula::Landing::Core::ProjectData;
using Tabula::Landing::Infrastructure::PrefsProjectRepository;
using Tabula::Landing::Infrastructure::ProjectDataJson;

constexpr int ListSize = 20;

// The 1080 x 2400 drawing that every storage benchmark uses, as the drawing surface holds it (RGB24).
std::shared_ptr<Engine::Texture2D> LoadBoard() {
  auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "board_typical.png";
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  const std::vector<std::uint8_t> png(std::istreambuf_iterator<char>(file), {});
  auto board = std::make_shared<Engine::Texture2D>(4, 4);
  board->LoadImage(png);
  return board;
}

std::filesystem::path ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tabula-projects-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
  return pattern;
}

// A preferences store of its own for one benchmark, opened on a fresh folder (or a copy of a prepared one),
// with the log lines of every operation kept off the terminal.
class BenchStore {
 public:
  explicit BenchStore(const std::filesystem::path& copyOf = {}) : dir(ScratchFolder()) {
    if (!copyOf.empty()) Restore(copyOf);
    Engine::Preferences::Open(dir);
    Engine::Log::SetStandardErrorEnabled(false);
  }
  ~BenchStore() {
    Engine::Log::SetStandardErrorEnabled(true);
    Engine::Preferences::Close();
    std::filesystem::remove_all(dir);
  }

  // Back to the prepared store's content, through the file as a new run of the application would find it.
  void Reopen(const std::filesystem::path& copyOf) {
    Engine::Preferences::Close();
    Restore(copyOf);
    Engine::Preferences::Open(dir);
  }

 private:
  void Restore(const std::filesystem::path& copyOf) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    std::filesystem::copy(copyOf, dir);
  }

  std::filesystem::path dir;
};

// A folder holding a store of ListSize projects of the typical board, made once.
const std::filesystem::path& ListOfTwenty() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path folder = ScratchFolder();
    Engine::Preferences::Open(folder);
    Engine::Log::SetStandardErrorEnabled(false);
    PrefsProjectRepository repository;
    auto board = LoadBoard();
    for (int i = 0; i < ListSize; ++i) repository.Add(std::string("p").append(std::to_string(i)), board);
    Engine::Log::SetStandardErrorEnabled(true);
    Engine::Preferences::Close();
    std::atexit([] { std::filesystem::remove_all(ListOfTwenty()); });
    return folder;
  }();
  return dir;
}

// Closing a drawing as a new project: thumbnail, two PNG encodings, base64, JSON and one store commit.
void BM_ProjectAdd(benchmark::State& state) {
  BenchStore store;
  PrefsProjectRepository repository;
  auto board = LoadBoard();
  for (auto _ : state) benchmark::DoNotOptimize(repository.Add("3f9a1", board));
}
BENCHMARK(BM_ProjectAdd)->Unit(benchmark::kMillisecond);

// One tile of the project list.
void BM_ProjectGetThenThumbnail(benchmark::State& state) {
  BenchStore store(ListOfTwenty());
  PrefsProjectRepository repository;
  int index = 0;
  for (auto _ : state) {
    auto project = repository.Get(index++ % ListSize);
    benchmark::DoNotOptimize(project->GetThumbnailTexture());
  }
}
BENCHMARK(BM_ProjectGetThenThumbnail)->Unit(benchmark::kMillisecond);

// The landing list's refresh: every project, counting afresh before each, with its thumbnail.
void BM_ProjectListOfTwenty(benchmark::State& state) {
  BenchStore store(ListOfTwenty());
  PrefsProjectRepository repository;
  for (auto _ : state) {
    std::vector<std::shared_ptr<ProjectData>> list;
    for (int i = 0; i < repository.Count(); ++i) {
      list.push_back(repository.Get(i));
      benchmark::DoNotOptimize(list.back()->GetThumbnailTexture());
    }
  }
}
BENCHMARK(BM_ProjectListOfTwenty)->Unit(benchmark::kMillisecond);

// The longest delete: 19 records moved down, committed at once.
void BM_ProjectDeleteFirstOfTwenty(benchmark::State& state) {
  BenchStore store(ListOfTwenty());
  PrefsProjectRepository repository;
  for (auto _ : state) {
    state.PauseTiming();
    store.Reopen(ListOfTwenty());
    state.ResumeTiming();
    repository.Delete(0);
  }
}
BENCHMARK(BM_ProjectDeleteFirstOfTwenty)->Unit(benchmark::kMillisecond);

// The parts of the above, to show where the time goes.

void BM_ProjectDataFromBoard(benchmark::State& state) {
  auto board = LoadBoard();
  for (auto _ : state) benchmark::DoNotOptimize(ProjectData(0, "3f9a1", board).ThumbnailStr());
}
BENCHMARK(BM_ProjectDataFromBoard)->Unit(benchmark::kMillisecond);

const ProjectDataJson& TypicalRecord() {
  static const ProjectDataJson record = ProjectDataJson::From(ProjectData(7, "3f9a1", LoadBoard()));
  return record;
}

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

void BM_ThumbnailDecode(benchmark::State& state) {
  const std::string& text = TypicalRecord().thumbnailStr;
  for (auto _ : state) {
    ProjectData project(0, "p", "", text);
    benchmark::DoNotOptimize(project.GetThumbnailTexture());
  }
}
BENCHMARK(BM_ThumbnailDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
