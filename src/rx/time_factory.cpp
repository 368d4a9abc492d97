/*
 * Derives its streams from the per-frame tick, mapping it to the engine's frame delta and folding
 * the deltas into totals that start afresh with each subscription.
 */
#include "src/rx/time_factory.h"

#include "platform/engine/core/time.h"
#include "platform/reactive/rx.h"

namespace Orvane::Utils::RxUtils {

Rx::Observable<float> TimeFactory::Timeline() {
  return Rx::EveryUpdate() | Rx::Select([](std::int64_t) { return Engine::Time::deltaTime(); });
}

Rx::Observable<std::pair<float, float>> TimeFactory::Timer(float time) {
  // StartWith sits before TakeWhile, so the initial zero is tested too and a time of 0 completes
  // without a value. With time 1 and deltas of 0.4, elapsed runs 0, 0.4, 0.8 and the 1.2 is
  // dropped.
  return Timeline() | Rx::Scan(0.0f, [](float elapsed, float delta) { return elapsed + delta; }) |
         Rx::StartWith(0.0f) | Rx::TakeWhile([time](float elapsed) { return elapsed < time; }) |
         Rx::Select([time](float elapsed) { return std::pair{elapsed, time}; });
}

Rx::Observable<std::pair<float, float>> TimeFactory::AccumTimeline() {
  return Timeline() | Rx::Scan(std::pair{0.0f, 0.0f}, [](std::pair<float, float> accumulated, float delta) {
           return std::pair{delta, accumulated.second + delta};
         });
}

}  // namespace Orvane::Utils::RxUtils
