#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/typical_board.h"
#include "platform/engine/system/pending_answers.h"
#include "src/board/core/history.h"
#include "src/board/recovery/recovery_writer.h"
#include "tests/support/scratch_dir.h"

// Keeping the open board for a killed run: what the main thread pays at a stroke's end with the
// kept board on (the history's snapshot handed to the writer), and what the writer's thread pays
// to encode and write a typical board. Compare with BM_MemcpySnapshotBytes of the board program.
namespace {

using Tabula::Slate::Core::History;
using Tabula::Slate::Core::Snapshot;
using Tabula::Slate::Infrastructure::RecoveryFiles;
using Tabula::Slate::Infrastructure::RecoveryWriter;

constexpr int Width = 1080;
constexpr int Height = 2400;

// The typical board as the surface's snapshot holds it.
Snapshot TypicalBoard() {
  const auto board = Bench::LoadTypicalBoard();
  if (board->width() != Width || board->height() != Height) throw std::runtime_error("the board is not 1080 x 2400");
  return std::make_shared<const std::vector<Engine::Color32>>(board->GetPixels32());
}

void WaitForWrites() {
  if (!Engine::WaitForDueAnswers(std::numeric_limits<double>::max(), std::chrono::seconds(30)))
    throw std::runtime_error("a write did not end");
}

// A stroke's end on the main thread: the snapshot into the full history and to the writer, whose
// thread meanwhile encodes and writes the boards it is handed.
void BM_StrokeEndKeepsTheBoard(benchmark::State& state) {
  const ScratchDir data;
  RecoveryWriter writer(RecoveryFiles(data.Path()), Width, Height);
  const Snapshot typical = TypicalBoard();
  // Distinct snapshots, as strokes make them; their contents do not matter to the main thread.
  std::vector<Snapshot> pool{typical};
  for (int n = 1; n < 9; ++n) pool.push_back(std::make_shared<const std::vector<Engine::Color32>>(*typical));
  History history(8, pool[0]);
  for (int n = 1; n < 9; ++n) history.AddSnapshot(pool[static_cast<std::size_t>(n)]);
  std::size_t next = 0;
  for (auto _ : state) {
    history.AddSnapshot(pool[next]);
    writer.Keep(pool[next], Tabula::Slate::Services::StoredProjectRef{3, "3f9a1"});
    next = (next + 1) % pool.size();
  }
  WaitForWrites();
}
BENCHMARK(BM_StrokeEndKeepsTheBoard)->Unit(benchmark::kMicrosecond);

// The writer's thread: one typical board encoded as PNG, written, flushed and put in place.
void BM_RecoveryEncodeAndWrite(benchmark::State& state) {
  const ScratchDir data;
  RecoveryWriter writer(RecoveryFiles(data.Path()), Width, Height);
  const Snapshot typical = TypicalBoard();
  for (auto _ : state) {
    writer.Keep(typical, std::nullopt);
    WaitForWrites();
  }
  state.counters["KB"] = static_cast<double>(std::filesystem::file_size(RecoveryFiles(data.Path()).Board())) / 1024.0;
}
BENCHMARK(BM_RecoveryEncodeAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
