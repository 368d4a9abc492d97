#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>

#include "src/board/core/history.h"
#include "tests/board/surface.h"

namespace Tabula::Slate::Testing {
namespace {

// Resident set size of this process, from the kernel's own account.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Strokes on a phone-sized board with every snapshot going into an 8-slot history, as the board
// presenter does, with an undo now and then: memory settles once the ring is full and stays there.
TEST(BoardMemoryTest, ResidentSizeStaysBoundedAcrossAHundredStrokes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so resident size says nothing here";
#endif
  Surface surface(1080, 2400);
  const std::size_t snapshotBytes = 1080u * 2400u * sizeof(Engine::Color32);
  Core::History history(8, std::make_shared<const std::vector<Engine::Color32>>(surface.board().GetPixels32()));
  surface.widget().OnSnapshot.Subscribe([&](Core::Snapshot snapshot) { history.AddSnapshot(std::move(snapshot)); });

  auto stroke = [&](int n) {
    const float y = 100.0f + static_cast<float>((n * 37) % 2200);
    surface.Stroke({{100, y}, {400, y + 50}, {700, y}, {700, y}});
    if (n % 10 == 9) surface.widget().SetTexture(*history.Undo());
  };
  for (int n = 0; n < 20; ++n) stroke(n);
  const std::size_t settled = ResidentBytes();
  std::size_t peak = settled;
  for (int n = 20; n < 100; ++n) {
    stroke(n);
    peak = std::max(peak, ResidentBytes());
  }
  RecordProperty("settledMiB", std::to_string(settled >> 20));
  RecordProperty("peakMiB", std::to_string(peak >> 20));
  // Eighty more strokes would be 800 MB if snapshots were kept; allow less than two.
  EXPECT_LT(peak - settled, 2 * snapshotBytes)
      << "settled " << (settled >> 20) << " MiB, peak " << (peak >> 20) << " MiB";
  // The board, its clean copy and at most seven live snapshots (plus the one being made).
  EXPECT_LT(settled, 12 * snapshotBytes) << (settled >> 20) << " MiB";
}

}  // namespace
}  // namespace Tabula::Slate::Testing
