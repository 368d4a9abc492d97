#pragma once

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/record/project_data_json.h"
#include "tests/support/scratch_dir.h"

// Stores of drawings of real size for the benchmarks, made once and copied for each benchmark.
namespace Bench {

inline constexpr int DrawingCount = 20;

// DrawingCount boards, each the typical board with one more pen stroke of its own, so that no two stored
// drawings are alike and the store cannot get away with rewriting pages that did not change.
const std::vector<std::shared_ptr<Engine::Texture2D>>& Drawings();
// The stored form of each drawing, made once: building stores of a hundred projects through Add would
// take longer than the benchmarks themselves.
const std::vector<Tabula::Landing::Infrastructure::ProjectDataJson>& DrawingRecords();
// A folder holding a store of count projects, the drawings taken in turn, made once per count.
const std::filesystem::path& StoreOf(int count);

// A preferences store of its own for one benchmark, opened on a fresh folder (or a copy of a prepared one),
// with the log lines of every operation kept off the terminal.
class BenchStore {
 public:
  explicit BenchStore(const std::filesystem::path& copyOf = {});
  ~BenchStore();
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  // Back to the prepared store's content, as a new run of the application would find it. A connection
  // of the bench's own, open while the store closes, keeps the store from copying its log into the
  // file; dropping the log then leaves the file as prepared, with nothing to copy again or flush.
  void Reopen();

 private:
  // The copy is flushed to the disk: a store the application finds has long been written, while a
  // fresh copy left in the page cache would be written out by the first commit's flush of the log.
  void Restore(const std::filesystem::path& copyOf);

  ScratchDir dir;
};

// A line of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& field);

// How far the resident size rises above where it stood while making and holding the list once: the
// peak is reset first (writing 5 to clear_refs), so that earlier work does not count. The store is
// opened before, as the landing screen with no projects has it open.
template <typename MakeList>
double PeakMegabytesAbove(MakeList makeList) {
  malloc_trim(0);  // what earlier runs freed goes back to the system rather than being counted as there
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = StatusMegabytes("VmRSS");
  [[maybe_unused]] const auto made = makeList();
  return StatusMegabytes("VmHWM") - before;
}

}  // namespace Bench
