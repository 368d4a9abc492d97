/*
 * Turns neighbouring values into differences, divides or multiplies them by a time step and, for
 * the integrals, keeps a running total. The time step comes from a second stream, a constant or
 * the engine's frame delta, which is read as each step passes. The first input value only serves
 * as a base, so it gives no result.
 */
#include "src/rx/rx_math.h"

#include "platform/engine/core/time.h"
#include "platform/reactive/rx.h"

namespace Orvane::Utils::RxUtils {
namespace {

using Floats = RxMath::Floats;

// b - a for each step of the stream.
Floats Steps(const Floats& values) {
  return values | Rx::Pairwise() | Rx::Select([](const std::pair<float, float>& step) { return step.second - step.first; });
}

// Each step zipped with the matching entry of the other stream, combined.
template <typename Combine>
Floats ZipSteps(const Floats& xs, const Floats& others, Combine combine) {
  // Zip pairs by position, not by arrival time, so a result waits until both streams have
  // delivered their entry.
  return Steps(xs) | Rx::Zip(others, combine);
}

// Scan has no seed here, so the first term passes unchanged: 2, 3, 4 give 2, 5, 9.
Floats RunningSum(const Floats& terms) {
  return terms | Rx::Scan([](float total, float term) { return total + term; });
}

float Divide(float dx, float dt) { return dx / dt; }
float Multiply(float dx, float dt) { return dx * dt; }

}  // namespace

Floats RxMath::Derive(const Floats& xs, const Floats& ts) { return ZipSteps(xs, Steps(ts), Divide); }

Floats RxMath::DeriveWithDelta(const Floats& xs, float dt) {
  return Steps(xs) | Rx::Select([dt](float dx) { return dx / dt; });
}

Floats RxMath::DeriveWithFrameDelta(const Floats& xs) {
  return Steps(xs) | Rx::Select([](float dx) { return dx / Engine::Time::deltaTime(); });
}

Floats RxMath::DeriveWithDeltas(const Floats& xs, const Floats& dts) {
  // The first delta belongs to the first value, which ends no step, so it is dropped. With xs 1,
  // 4, 9 and dts 0.1, 0.5, 0.5 the results are 3 / 0.5 = 6 and 5 / 0.5 = 10.
  return ZipSteps(xs, dts | Rx::Skip(1), Divide);
}

Floats RxMath::Integrate(const Floats& xs, const Floats& ts) { return RunningSum(ZipSteps(xs, Steps(ts), Multiply)); }

Floats RxMath::IntegrateWithDelta(const Floats& xs, float dt) {
  return RunningSum(Steps(xs) | Rx::Select([dt](float dx) { return dx * dt; }));
}

Floats RxMath::IntegrateWithFrameDelta(const Floats& xs) {
  return RunningSum(Steps(xs) | Rx::Select([](float dx) { return dx * Engine::Time::deltaTime(); }));
}

Floats RxMath::IntegrateWithDeltas(const Floats& xs, const Floats& dts) {
  return RunningSum(ZipSteps(xs, dts | Rx::Skip(1), Multiply));
}

}  // namespace Orvane::Utils::RxUtils
