/*
 * Builds a fixed set of distinct drawings, turns them into stored records, and fills preference
 * stores with them that benchmarks can copy. Each stage is made on first use and kept in a
 * function static: StoreOf draws on DrawingRecords, which draws on Drawings. Engine::Preferences
 * is reached through static calls, so StoreOf has to finish its own Open and Close before a
 * BenchStore opens its folder.
 */
#include "bench/project_stores.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <map>

#include "bench/typical_board.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/log.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/projects/record/project_data.h"

namespace Bench {
namespace {

using Tabula::Landing::Core::ProjectData;
using Tabula::Landing::Infrastructure::PrefsProjectRepository;
using Tabula::Landing::Infrastructure::ProjectDataJson;

// The typical board with a pen stroke of the drawing's own.
std::shared_ptr<Engine::Texture2D> Drawing(int number) {
  std::shared_ptr<Engine::Texture2D> board = Bench::LoadTypicalBoard();
  const double angle = 0.7 + number * 0.29;
  const double cx = board->width() * (0.2 + 0.03 * number);
  const double cy = board->height() * (0.15 + 0.035 * number);
  // With numbers 0 to 19 the red runs from 40 to 211 and the blue from 200 down to 67, so neither
  // cast wraps.
  const Engine::Color32 ink(static_cast<std::uint8_t>(40 + 9 * number), 30, static_cast<std::uint8_t>(200 - 7 * number),
                            255);
  for (int step = -600; step <= 600; ++step) {
    const int x0 = static_cast<int>(cx + step * std::cos(angle));
    // The wave shortens as the number grows: drawing 0 repeats about every 628 steps, drawing 3
    // about every 157.
    const int y0 = static_cast<int>(cy + step * std::sin(angle) + 80 * std::sin(step * 0.01 * (number + 1)));
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        const int x = x0 + dx;
        const int y = y0 + dy;
        // The stroke reaches 600 steps either way from its centre and can run off the board, so
        // pixels outside are skipped.
        if (x >= 0 && y >= 0 && x < board->width() && y < board->height()) board->SetPixel(x, y, ink);
      }
  }
  board->Apply();
  return board;
}

}  // namespace

const std::vector<std::shared_ptr<Engine::Texture2D>>& Drawings() {
  static const auto drawings = [] {
    std::vector<std::shared_ptr<Engine::Texture2D>> all;
    for (int i = 0; i < DrawingCount; ++i) all.push_back(Drawing(i));
    return all;
  }();
  return drawings;
}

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

const std::filesystem::path& StoreOf(int count) {
  static std::map<int, ScratchDir> folders;
  auto found = folders.find(count);
  if (found != folders.end()) return found->second.Path();
  // References to map elements survive later insertions, so the returned path stays valid when
  // other counts are added.
  const std::filesystem::path& folder = folders[count].Path();
  Engine::Preferences::Open(folder);
  for (int i = 0; i < count; ++i) {
    // Record 25 reuses drawing 5 and its name "p5"; only the index is changed to match its key.
    ProjectDataJson record = DrawingRecords()[i % DrawingCount];
    record.projectIndex = i;
    Engine::Preferences::SetString(std::string(PrefsProjectRepository::ProjectKeyPrefix) + std::to_string(i),
                                   record.ToJson());
    // For 120 records this saves after the 50th and the 100th; the last 20 and the count are left
    // to Close.
    if (i % 50 == 49) Engine::Preferences::Save();  // a few records in memory at a time
  }
  Engine::Preferences::SetInt(PrefsProjectRepository::ProjectCountKey, count);
  Engine::Preferences::Close();
  return folder;
}

BenchStore::BenchStore(const std::filesystem::path& copyOf) {
  // The files must be in place before Open below.
  if (!copyOf.empty()) Restore(copyOf);
  Engine::Preferences::Open(dir.Path());
  Engine::Log::SetStandardErrorEnabled(false);
}

BenchStore::~BenchStore() {
  Engine::Log::SetStandardErrorEnabled(true);
  // The folder is a member, destroyed after this body, so it still exists while the store closes.
  Engine::Preferences::Close();
}

void BenchStore::Reopen() {
  const std::filesystem::path file = dir.Path() / Engine::Preferences::FileName;
  sqlite3* keeper = nullptr;
  sqlite3_open_v2(file.c_str(), &keeper, SQLITE_OPEN_READONLY, nullptr);
  // The keeper closes last, so it too must be told not to copy the log into the file.
  sqlite3_db_config(keeper, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite opens the file lazily, so without a query the keeper would not yet count as a
  // connection to it.
  sqlite3_exec(keeper, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);  // takes its share of the file
  Engine::Preferences::Close();
  sqlite3_close(keeper);
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  Engine::Preferences::Open(dir.Path());
}

void BenchStore::Restore(const std::filesystem::path& copyOf) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(entry.path());
  // Copying onto a file that already exists would throw, hence the emptying first.
  std::filesystem::copy(copyOf, dir.Path());
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const int file = ::open(entry.path().c_str(), O_RDONLY);
    if (file >= 0) ::fsync(file), ::close(file);
  }
}

// The colon makes the whole name match, and stod stops at the unit: "VmRSS: 20480 kB" gives 20.0.
// A field not found gives 0.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0.0;
}

}  // namespace Bench
