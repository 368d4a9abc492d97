#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/raw_image.h"
#include "src/board/brushes/chalk_brush.h"
#include "src/board/brushes/pen_brush.h"
#include "src/board/drawable_widget.h"
#include "src/board/core/history.h"
#include "src/board/touch_manager.h"

// The drawing board at phone size: painting one frame of a stroke, taking and restoring a snapshot,
// recording one in a full history, and a plain memcpy of a snapshot's size to compare them with.
namespace {

using Engine::Color;
using Engine::Texture2D;
using Engine::Vector2;
using Tabula::Slate::Core::History;
using Tabula::Slate::Core::Snapshot;
using Tabula::Slate::Delivery::ChalkBrush;
using Tabula::Slate::Delivery::DrawableWidget;
using Tabula::Slate::Delivery::IBrush;
using Tabula::Slate::Delivery::PenBrush;
using Tabula::Slate::Delivery::TouchManager;

constexpr int Width = 1080;
constexpr int Height = 2400;
constexpr std::size_t SnapshotBytes = static_cast<std::size_t>(Width) * Height * sizeof(Engine::Color32);

// What the backend does with a changed texture, without a GPU: copy the dirty rows into a texture-sized
// staging buffer, as a streaming upload does, and clear them.
class UploadStandIn {
 public:
  explicit UploadStandIn(const Texture2D& texture)
      : rowBytes_(static_cast<std::size_t>(texture.width()) * Engine::BytesPerPixel(texture.format())),
        staging_(rowBytes_ * static_cast<std::size_t>(texture.height())) {}

  std::size_t Upload(Texture2D& texture) {
    const auto rows = texture.DirtyRows();
    if (!rows) return 0;
    const Texture2D& source = texture;
    for (int y = rows->first; y <= rows->last; ++y)
      std::memcpy(staging_.data() + static_cast<std::size_t>(y) * rowBytes_, source.Row(y).data(), rowBytes_);
    texture.ClearDirtyRows();
    benchmark::DoNotOptimize(staging_.data());
    return static_cast<std::size_t>(rows->last - rows->first + 1);
  }

 private:
  std::size_t rowBytes_;
  std::vector<std::uint8_t> staging_;
};

std::shared_ptr<Texture2D> WhiteBoard() {
  auto board = std::make_shared<Texture2D>(Width, Height, Engine::TextureFormat::RGB24, false);
  board->SetPixels32(std::vector<Engine::Color32>(static_cast<std::size_t>(Width) * Height, {255, 255, 255, 255}));
  return board;
}

// One frame of a stroke: a sample about 20 pixels on from the last (a zigzag down the board, bending at
// every sample) painted and made visible, then the changed rows uploaded.
template <typename Brush>
void StrokeFrame(benchmark::State& state, int thickness) {
  auto board = WhiteBoard();
  UploadStandIn upload(*board);
  upload.Upload(*board);
  Brush brush(thickness, Color(0.1f, 0.2f, 0.8f, 1.0f), board);
  int sample = 0;
  std::size_t rows = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const float x = 100.0f + static_cast<float>(sample % 2) * 14.0f + static_cast<float>(sample % 40) * 20.0f;
    const float y = 2300.0f - static_cast<float>(sample % 110) * 20.0f;
    brush.Execute(Vector2{x, y});
    rows += upload.Upload(*board);
    ++frames;
    // A new stroke now and then, as the finger lifts.
    if (++sample % 110 == 0) brush.Release();
  }
  state.counters["rowsUploaded"] = static_cast<double>(rows) / static_cast<double>(frames);
}

void BM_PenStrokeFrame(benchmark::State& state) { StrokeFrame<PenBrush>(state, 6); }
BENCHMARK(BM_PenStrokeFrame)->Unit(benchmark::kMicrosecond);

void BM_ChalkStrokeFrame(benchmark::State& state) { StrokeFrame<ChalkBrush>(state, 40); }
BENCHMARK(BM_ChalkStrokeFrame)->Unit(benchmark::kMicrosecond);

// What a frame would cost if the whole board went up every time.
void BM_WholeBoardUpload(benchmark::State& state) {
  auto board = WhiteBoard();
  UploadStandIn upload(*board);
  for (auto _ : state) {
    board->SetPixel(0, 0, Engine::Color32(0, 0, 0, 255));
    board->SetPixel(0, Height - 1, Engine::Color32(0, 0, 0, 255));
    upload.Upload(*board);
  }
}
BENCHMARK(BM_WholeBoardUpload)->Unit(benchmark::kMicrosecond);

// The yardstick for snapshots: one plain copy of a snapshot's bytes into memory that is already there.
void BM_MemcpySnapshotBytes(benchmark::State& state) {
  std::vector<std::uint8_t> from(SnapshotBytes, 0xff);
  std::vector<std::uint8_t> to(SnapshotBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), SnapshotBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SnapshotBytes));
}
BENCHMARK(BM_MemcpySnapshotBytes)->Unit(benchmark::kMicrosecond);

// The board screen's surface as the board view sets it up.
struct SurfaceAtPhoneSize {
  SurfaceAtPhoneSize() {
    Engine::Screen::SetSize(Width, Height);
    Engine::GameObject& object = scene.CreateRoot("board");
    auto image = object.AddComponent<Engine::UI::RawImage>();
    auto touchManager = object.AddComponent<TouchManager>();
    widget = object.AddComponent<DrawableWidget>();
    widget->touchManager = touchManager;
    widget->slateImage = image;
    widget->Init();
    widget->Clear();
  }
  ~SurfaceAtPhoneSize() {
    scene.DestroyAll();
    Engine::Screen::Reset();
  }

  Engine::Scene scene;
  std::shared_ptr<DrawableWidget> widget;
};

// What the surface does at every touch end: all board pixels into a new array.
void BM_Snapshot(benchmark::State& state) {
  SurfaceAtPhoneSize surface;
  const Texture2D& board = *surface.widget->GetTexture();
  for (auto _ : state) {
    auto pixels = board.GetPixels32();
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SnapshotBytes));
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

// Undo and redo: a snapshot back into the board.
void BM_Restore(benchmark::State& state) {
  SurfaceAtPhoneSize surface;
  const std::vector<Engine::Color32> snapshot = surface.widget->GetTexture()->GetPixels32();
  for (auto _ : state) {
    surface.widget->SetTexture(snapshot);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SnapshotBytes));
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMicrosecond);

// Recording a stroke in a history whose ring is already full. The snapshots come from a pool, so this
// is the ring's own work; releasing a snapshot's memory is the allocator's.
void BM_HistoryAddSnapshotFullRing(benchmark::State& state) {
  std::vector<Snapshot> pool;
  for (int n = 0; n < 9; ++n)
    pool.push_back(std::make_shared<const std::vector<Engine::Color32>>(static_cast<std::size_t>(Width) * Height));
  History history(8, pool[0]);
  for (int n = 1; n < 9; ++n) history.AddSnapshot(pool[static_cast<std::size_t>(n)]);
  std::size_t next = 0;
  for (auto _ : state) {
    history.AddSnapshot(pool[next]);
    next = (next + 1) % pool.size();
  }
  benchmark::DoNotOptimize(history.CanUndo());
}
BENCHMARK(BM_HistoryAddSnapshotFullRing);

}  // namespace
