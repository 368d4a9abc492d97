/*
 * Times the texture operations on the typical board: PNG encoding and decoding, whole-board pixel
 * copies, small pixel writes, Apply and scaled thumbnail blits. Each benchmark prepares its
 * textures before the timed loop and hands a result to DoNotOptimize or calls ClobberMemory, so
 * the compiler cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/typical_board.h"
#include "platform/engine/texture/graphics.h"
#include "platform/engine/texture/texture2d.h"

namespace {

using Bench::LoadTypicalBoard;
using Bench::TypicalBoardPng;
using Engine::Texture2D;

void BM_EncodeToPNG(benchmark::State& state) {
  auto board = LoadTypicalBoard();
  std::size_t size = 0;
  for (auto _ : state) {
    auto png = board->EncodeToPNG();
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["KB"] = static_cast<double>(size) / 1024.0;
}
BENCHMARK(BM_EncodeToPNG)->Unit(benchmark::kMillisecond);

// The same board as the encoder writes it, as stored projects hold it.
const std::vector<std::uint8_t>& BoardPngAsStored() {
  static const std::vector<std::uint8_t> bytes = LoadTypicalBoard()->EncodeToPNG();
  return bytes;
}

// The function png is called in each iteration, but both functions passed here keep their bytes in
// a static, so after the first call it costs only a returned reference.
void BM_LoadImage(benchmark::State& state, const std::vector<std::uint8_t>& (*png)()) {
  // The 4 x 4 size is a placeholder, since LoadImage takes the size from the PNG.
  Texture2D texture(4, 4);
  for (auto _ : state) {
    texture.LoadImage(png());
    benchmark::DoNotOptimize(texture.Row(0).data());
  }
}
BENCHMARK_CAPTURE(BM_LoadImage, reference_file, &TypicalBoardPng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadImage, as_stored, &BoardPngAsStored)->Unit(benchmark::kMillisecond);

void BM_GetPixels32(benchmark::State& state) {
  auto board = LoadTypicalBoard();
  for (auto _ : state) {
    auto pixels = board->GetPixels32();
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_GetPixels32)->Unit(benchmark::kMillisecond);

void BM_SetPixels32(benchmark::State& state) {
  auto board = LoadTypicalBoard();
  const auto pixels = board->GetPixels32();
  for (auto _ : state) {
    board->SetPixels32(pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetPixels32)->Unit(benchmark::kMillisecond);

// One pen disc of radius 6, written pixel by pixel as the brushes do.
void BM_SetPixelDisc(benchmark::State& state) {
  auto board = LoadTypicalBoard();
  const Engine::Color32 ink(20, 40, 200, 255);
  int centre = 100;
  for (auto _ : state) {
    // The loops visit 13 x 13 = 169 pixels and write 109 of them. The comparison is strict, so a
    // pixel exactly 6 away, such as offset (6, 0), is left out.
    for (int x = centre - 6; x <= centre + 6; ++x)
      for (int y = 500 - 6; y <= 500 + 6; ++y)
        if ((x - centre) * (x - centre) + (y - 500) * (y - 500) < 36) board->SetPixel(x, y, ink);
    // Moves the disc one column per iteration and wraps from 1000 to 1, so consecutive discs are
    // not the same pixels.
    centre = centre % 1000 + 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetPixelDisc);

void BM_Apply(benchmark::State& state) {
  auto board = LoadTypicalBoard();
  for (auto _ : state) {
    // After the first iteration no pixel has changed since the previous Apply, so this is the cost
    // of a call with nothing new.
    board->Apply();
    benchmark::DoNotOptimize(board->Version());
  }
}
BENCHMARK(BM_Apply);

// The whole scaled board a thumbnail is cut from: a 1080 x 2400 board covers 400 x 888, a 1080 x 1920 one 400 x 711.
void BM_BlitThumbnail(benchmark::State& state) {
  auto board = LoadTypicalBoard();
  Engine::RenderTexture target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 24);
  for (auto _ : state) {
    Engine::Graphics::Blit(*board, target);
    benchmark::DoNotOptimize(target.pixels().data());
  }
}
BENCHMARK(BM_BlitThumbnail)->Args({400, 888})->Args({400, 711})->Unit(benchmark::kMillisecond);

// A thumbnail: only its 400 x 210 cut of the 400 x 888 scaled board.
void BM_BlitCropThumbnail(benchmark::State& state) {
  auto board = LoadTypicalBoard();
  Texture2D thumbnail(400, 210, Engine::TextureFormat::RGB24, false);
  for (auto _ : state) {
    // The cut is centred vertically: (888 - 210) / 2 = 339 rows are left out on either side.
    Engine::Graphics::BlitCrop(*board, 400, 888, 0, 339, thumbnail);
    benchmark::DoNotOptimize(thumbnail.Row(0).data());
  }
}
BENCHMARK(BM_BlitCropThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace
