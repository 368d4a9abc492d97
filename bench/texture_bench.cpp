#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/texture/graphics.h"
#include "platform/engine/texture/png_codec.h"
#include "platform/engine/texture/texture2d.h"

namespace {

using Engine::PngEncodeOptions;
using Engine::PngFilter;
using Engine::PngStrategy;
using Engine::Texture2D;

// A 1080 x 2400 drawing: about 300 pen and chalk strokes on white.
const std::vector<std::uint8_t>& BoardPng() {
  static const std::vector<std::uint8_t> bytes = [] {
    auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "board_typical.png";
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
  }();
  return bytes;
}

// The board as the drawing surface holds it: an RGB PNG loads as RGB24.
std::unique_ptr<Texture2D> LoadBoard() {
  auto board = std::make_unique<Texture2D>(4, 4);
  board->LoadImage(BoardPng());
  if (board->format() != Engine::TextureFormat::RGB24) throw std::runtime_error("the board PNG is not RGB");
  return board;
}

void EncodeBoard(benchmark::State& state, const PngEncodeOptions& options) {
  auto board = LoadBoard();
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < board->height(); ++y) raw.insert(raw.end(), board->Row(y).begin(), board->Row(y).end());
  std::size_t size = 0;
  for (auto _ : state) {
    auto png = Engine::PngCodec::Encode(board->width(), board->height(), board->format(), raw, options);
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["KB"] = static_cast<double>(size) / 1024.0;
}

void BM_EncodeToPNG(benchmark::State& state) {
  auto board = LoadBoard();
  std::size_t size = 0;
  for (auto _ : state) {
    auto png = board->EncodeToPNG();
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["KB"] = static_cast<double>(size) / 1024.0;
}
BENCHMARK(BM_EncodeToPNG)->Unit(benchmark::kMillisecond);

// The settings compared when choosing the encoder defaults: zlib level x row filter x zlib strategy.
void BM_PngEncodeSettings(benchmark::State& state) {
  PngEncodeOptions options;
  options.compressionLevel = static_cast<int>(state.range(0));
  options.filter = static_cast<PngFilter>(state.range(1));
  options.strategy = static_cast<PngStrategy>(state.range(2));
  EncodeBoard(state, options);
}
BENCHMARK(BM_PngEncodeSettings)
    ->ArgNames({"level", "filter", "strategy"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 9, 1),
                   {static_cast<int>(PngFilter::None), static_cast<int>(PngFilter::Sub), static_cast<int>(PngFilter::Up),
                    static_cast<int>(PngFilter::Paeth), static_cast<int>(PngFilter::Adaptive)},
                   {static_cast<int>(PngStrategy::Default), static_cast<int>(PngStrategy::Filtered),
                    static_cast<int>(PngStrategy::Rle)}})
    ->MinTime(0.2)
    ->Unit(benchmark::kMillisecond);

// The same board as written with the encoder defaults, as stored projects hold it.
const std::vector<std::uint8_t>& BoardPngAsStored() {
  static const std::vector<std::uint8_t> bytes = LoadBoard()->EncodeToPNG();
  return bytes;
}

void BM_LoadImage(benchmark::State& state, const std::vector<std::uint8_t>& (*png)()) {
  Texture2D texture(4, 4);
  for (auto _ : state) {
    texture.LoadImage(png());
    benchmark::DoNotOptimize(texture.Row(0).data());
  }
}
BENCHMARK_CAPTURE(BM_LoadImage, reference_file, &BoardPng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadImage, as_stored, &BoardPngAsStored)->Unit(benchmark::kMillisecond);

void BM_GetPixels32(benchmark::State& state) {
  auto board = LoadBoard();
  for (auto _ : state) {
    auto pixels = board->GetPixels32();
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_GetPixels32)->Unit(benchmark::kMillisecond);

void BM_SetPixels32(benchmark::State& state) {
  auto board = LoadBoard();
  const auto pixels = board->GetPixels32();
  for (auto _ : state) {
    board->SetPixels32(pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetPixels32)->Unit(benchmark::kMillisecond);

// One pen disc of radius 6, written pixel by pixel as the brushes do.
void BM_SetPixelDisc(benchmark::State& state) {
  auto board = LoadBoard();
  const Engine::Color32 ink(20, 40, 200, 255);
  int centre = 100;
  for (auto _ : state) {
    for (int x = centre - 6; x <= centre + 6; ++x)
      for (int y = 500 - 6; y <= 500 + 6; ++y)
        if ((x - centre) * (x - centre) + (y - 500) * (y - 500) < 36) board->SetPixel(x, y, ink);
    centre = centre % 1000 + 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetPixelDisc);

void BM_Apply(benchmark::State& state) {
  auto board = LoadBoard();
  for (auto _ : state) {
    board->Apply();
    benchmark::DoNotOptimize(board->Version());
  }
}
BENCHMARK(BM_Apply);

// The thumbnail's scaled copy: a 1080 x 2400 board covers 400 x 888, a 1080 x 1920 one 400 x 711.
void BM_BlitThumbnail(benchmark::State& state) {
  auto board = LoadBoard();
  Engine::RenderTexture target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 24);
  for (auto _ : state) {
    Engine::Graphics::Blit(*board, target);
    benchmark::DoNotOptimize(target.pixels().data());
  }
}
BENCHMARK(BM_BlitThumbnail)->Args({400, 888})->Args({400, 711})->Unit(benchmark::kMillisecond);

}  // namespace
