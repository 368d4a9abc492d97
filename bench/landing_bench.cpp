#include <benchmark/benchmark.h>

#include <memory>

#include "bench/project_stores.h"
#include "platform/engine/system/log.h"
#include "src/landing/public/i_landing_view.h"
#include "tests/landing/delivery/landing_scene.h"

namespace {

using Tabula::Landing::Testing::LandingScene;
using Tabula::Landing::Testing::SceneOptions;

SceneOptions OnStoreOf(int count) { return {.width = 1080, .height = 2400, .storeFolder = Bench::StoreOf(count)}; }

// A scene whose views are set up, as boot leaves them, before the landing screen first shows.
std::unique_ptr<LandingScene> ReadyScene(int count) {
  auto scene = std::make_unique<LandingScene>(OnStoreOf(count));
  scene->navigator->InitializeViews();
  return scene;
}

// The landing screen as a start shows it, headless, on a store of count drawings of real size: the list
// read and its tiles made, and the first frame drawn with the thumbnails it shows.
void ShowLanding(LandingScene& scene) {
  scene.navigator->OpenScreen<Tabula::Landing::Presentation::ILandingView>();
  scene.Run("frames 1");
}

void BM_LandingRefreshOf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool logged = Engine::Log::StandardErrorEnabled();
  Engine::Log::SetStandardErrorEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    {
      const auto scene = ReadyScene(count);
      state.ResumeTiming();
      ShowLanding(*scene);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  const auto scene = ReadyScene(count);
  state.counters["peak_MB"] = Bench::PeakMegabytesAbove([&] {
    ShowLanding(*scene);
    return 0;
  });
  Engine::Log::SetStandardErrorEnabled(logged);
}
BENCHMARK(BM_LandingRefreshOf)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
