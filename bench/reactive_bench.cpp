/*
 * Times how fast the reactive library delivers values in three shapes: a subject with many
 * subscribers, a chain of operators, and a scheduler frame with many per-frame subscribers.
 * Subscribing and disposing stay outside the timed loops, so only delivery is measured. The
 * callbacks write to locals captured by reference, so they must not run after their benchmark
 * returns.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/reactive/rx.h"

namespace {

// One value pushed through a subject to many subscribers.
void BM_SubjectFanOut(benchmark::State& state) {
  const Rx::Subject<int> subject;
  std::int64_t received = 0;
  std::vector<std::shared_ptr<Rx::IDisposable>> subscriptions;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    subscriptions.push_back(subject.Subscribe([&](int v) { received += v; }));
  int value = 0;
  // The masked value alternates 1, 0, 1, 0, so the sum gains one per subscriber every two
  // iterations and stays small.
  for (auto _ : state) subject.OnNext(++value & 1);
  benchmark::DoNotOptimize(received);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (const auto& subscription : subscriptions) subscription->Dispose();
}
BENCHMARK(BM_SubjectFanOut)->Arg(1)->Arg(16)->Arg(256)->Arg(4096);

// One value through a chain shaped like a tween: delta -> running time -> bounded -> eased -> value.
void BM_OperatorChainPerValue(benchmark::State& state) {
  const Rx::Subject<float> deltas;
  float last = 0;
  // The first delta, 1/60, becomes p = 0.0417, eased to about 0.0051, and arrives as about 10.1.
  // The float total stops growing at 524288, where adding 1/60 rounds away, so the 1e30 bound
  // never ends the chain, and the NaN filter passes each value.
  const auto subscription = (deltas | Rx::Scan(0.0f, [](float total, float d) { return total + d; }) |
                             Rx::TakeWhile([](float elapsed) { return elapsed < 1e30f; }) |
                             Rx::Select([](float elapsed) { return elapsed / 0.4f; }) |
                             Rx::Select([](float p) { return p * p * (3 - 2 * p); }) |
                             Rx::Where([](float p) { return p == p; }) | Rx::Select([](float p) {
                               return 10 + 20 * p;
                             })).Subscribe([&](float v) { last = v; });
  for (auto _ : state) deltas.OnNext(1.0f / 60);
  benchmark::DoNotOptimize(last);
  state.SetItemsProcessed(state.iterations());
  subscription->Dispose();
}
BENCHMARK(BM_OperatorChainPerValue);

// A frame of the scheduler with many per-frame subscribers (running tweens, per-frame queues).
void BM_FrameWithEveryUpdateSubscribers(benchmark::State& state) {
  // This instance outlives the benchmark, so it is reset at both ends to keep one run's state out
  // of the next.
  auto& scheduler = Rx::FrameScheduler::Instance();
  scheduler.Reset();
  std::int64_t frames = 0;
  std::vector<std::shared_ptr<Rx::IDisposable>> subscriptions;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    subscriptions.push_back(Rx::EveryUpdate().Subscribe([&](std::int64_t f) { frames += f & 1; }));
  }
  double now = 0;
  for (auto _ : state) scheduler.RunFrame(now += 1.0 / 60);
  benchmark::DoNotOptimize(frames);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (const auto& subscription : subscriptions) subscription->Dispose();
  scheduler.Reset();
}
BENCHMARK(BM_FrameWithEveryUpdateSubscribers)->Arg(1)->Arg(64)->Arg(1024);

}  // namespace
