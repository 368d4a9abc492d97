#include <benchmark/benchmark.h>

#include <memory>

#include "bench/project_stores.h"
#include "platform/engine/system/log.h"
#include "tests/landing/delivery/landing_scene.h"

namespace {

using Tabula::Landing::Testing::LandingScene;
using Tabula::Landing::Testing::SceneOptions;

SceneOptions OnStoreOf(int count) { return {.width = 1080, .height = 2400, .storeFolder = Bench::StoreOf(count)}; }

// The landing screen as a start shows it: the views set up, the list read and its tiles made, and the
// first frame drawn, headless, on a store of count drawings of real size. The scene around it is built
// beforehand and not timed.
void BM_LandingRefreshOf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool logged = Engine::Log::StandardErrorEnabled();
  Engine::Log::SetStandardErrorEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    {
      LandingScene scene(OnStoreOf(count));
      state.ResumeTiming();
      scene.Start();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  LandingScene scene(OnStoreOf(count));
  state.counters["peak_MB"] = Bench::PeakMegabytesAbove([&] {
    scene.Start();
    return 0;
  });
  Engine::Log::SetStandardErrorEnabled(logged);
}
BENCHMARK(BM_LandingRefreshOf)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
