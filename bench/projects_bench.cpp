#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/typical_board.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/record/base64.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/projects/record/project_data_json.h"
#include "src/landing/projects/record/stored_record_reader.h"
#include "tests/support/scratch_dir.h"

namespace {

using Tabula::Landing::Core::Base64;
using Tabula::Landing::Core::ProjectData;
using Tabula::Landing::Infrastructure::PrefsProjectRepository;
using Tabula::Landing::Infrastructure::ProjectDataJson;
using Tabula::Landing::Infrastructure::StoredRecordReader;

constexpr int ListSize = 20;
constexpr int DrawingCount = 20;


// The typical board with one more pen stroke of its own, so that no two stored drawings are alike and the
// store cannot get away with rewriting pages that did not change.
std::shared_ptr<Engine::Texture2D> Drawing(int number) {
  std::shared_ptr<Engine::Texture2D> board = Bench::LoadTypicalBoard();
  const double angle = 0.7 + number * 0.29;
  const double cx = board->width() * (0.2 + 0.03 * number);
  const double cy = board->height() * (0.15 + 0.035 * number);
  const Engine::Color32 ink(static_cast<std::uint8_t>(40 + 9 * number), 30, static_cast<std::uint8_t>(200 - 7 * number),
                            255);
  for (int step = -600; step <= 600; ++step) {
    const int x0 = static_cast<int>(cx + step * std::cos(angle));
    const int y0 = static_cast<int>(cy + step * std::sin(angle) + 80 * std::sin(step * 0.01 * (number + 1)));
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        const int x = x0 + dx;
        const int y = y0 + dy;
        if (x >= 0 && y >= 0 && x < board->width() && y < board->height()) board->SetPixel(x, y, ink);
      }
  }
  board->Apply();
  return board;
}

const std::vector<std::shared_ptr<Engine::Texture2D>>& Drawings() {
  static const auto drawings = [] {
    std::vector<std::shared_ptr<Engine::Texture2D>> all;
    for (int i = 0; i < DrawingCount; ++i) all.push_back(Drawing(i));
    return all;
  }();
  return drawings;
}

// The stored form of each drawing, made once: building stores of a hundred projects through Add would
// take longer than the benchmarks themselves.
const std::vector<ProjectDataJson>& DrawingRecords() {
  static const auto records = [] {
    std::vector<ProjectDataJson> all;
    for (int i = 0; i < DrawingCount; ++i) {
      all.push_back(ProjectDataJson::From(ProjectData(i, "p" + std::to_string(i), Drawings()[i])));
    }
    return all;
  }();
  return records;
}

// A preferences store of its own for one benchmark, opened on a fresh folder (or a copy of a prepared one),
// with the log lines of every operation kept off the terminal.
class BenchStore {
 public:
  explicit BenchStore(const std::filesystem::path& copyOf = {}) {
    if (!copyOf.empty()) Restore(copyOf);
    Engine::Preferences::Open(dir.Path());
    Engine::Log::SetStandardErrorEnabled(false);
  }
  ~BenchStore() {
    Engine::Log::SetStandardErrorEnabled(true);
    Engine::Preferences::Close();
  }

  // Back to the prepared store's content, as a new run of the application would find it. A connection
  // of the bench's own, open while the store closes, keeps the store from copying its log into the
  // file; dropping the log then leaves the file as prepared, with nothing to copy again or flush.
  void Reopen() {
    const std::filesystem::path file = dir.Path() / Engine::Preferences::FileName;
    sqlite3* keeper = nullptr;
    sqlite3_open_v2(file.c_str(), &keeper, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_db_config(keeper, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(keeper, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);  // takes its share of the file
    Engine::Preferences::Close();
    sqlite3_close(keeper);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    Engine::Preferences::Open(dir.Path());
  }

 private:
  // The copy is flushed to the disk: a store the application finds has long been written, while a
  // fresh copy left in the page cache would be written out by the first commit's flush of the log.
  void Restore(const std::filesystem::path& copyOf) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(entry.path());
    std::filesystem::copy(copyOf, dir.Path());
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      const int file = ::open(entry.path().c_str(), O_RDONLY);
      if (file >= 0) ::fsync(file), ::close(file);
    }
  }

  ScratchDir dir;
};

// A folder holding a store of count projects, the drawings taken in turn, made once per count.
const std::filesystem::path& StoreOf(int count) {
  static std::map<int, ScratchDir> folders;
  auto found = folders.find(count);
  if (found != folders.end()) return found->second.Path();
  const std::filesystem::path& folder = folders[count].Path();
  Engine::Preferences::Open(folder);
  for (int i = 0; i < count; ++i) {
    ProjectDataJson record = DrawingRecords()[i % DrawingCount];
    record.projectIndex = i;
    Engine::Preferences::SetString(std::string(PrefsProjectRepository::ProjectKeyPrefix) + std::to_string(i),
                                   record.ToJson());
  }
  Engine::Preferences::SetInt(PrefsProjectRepository::ProjectCountKey, count);
  Engine::Preferences::Close();
  return folder;
}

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

// A line of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0.0;
}

// How far the resident size rises above where it stood while making and holding the list once: the
// peak is reset first (writing 5 to clear_refs), so that earlier work does not count. The store is
// opened before, as the landing screen with no projects has it open.
template <typename MakeList>
double PeakMegabytesAbove(MakeList makeList) {
  malloc_trim(0);  // what earlier runs freed goes back to the system rather than being counted as there
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = StatusMegabytes("VmRSS");
  const auto list = makeList();
  return StatusMegabytes("VmHWM") - before;
}

// The tiles that the landing screen shows at once, whose thumbnails it decodes as it first draws.
constexpr std::size_t TilesOnAScreen = 12;

// The landing list's refresh as its presenter makes it, with the thumbnails of the first screen, from a
// store opened on the file.
void ListProjects(benchmark::State& state, int count) {
  BenchStore store(StoreOf(count));
  PrefsProjectRepository repository;
  const auto listWithFirstScreen = [&] {
    const auto list = repository.GetAll();
    std::vector<std::shared_ptr<Engine::Texture2D>> shown;
    for (std::size_t i = 0; i < std::min(list.size(), TilesOnAScreen); ++i)
      shown.push_back(list[i]->LoadThumbnailTexture());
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
