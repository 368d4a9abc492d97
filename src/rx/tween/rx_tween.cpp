/*
 * Builds a tween as a chain: frame ticks become elapsed time, that time is cut off at the
 * duration, easing turns it into progress, and progress blends the two values. The Make overloads
 * only select the value type. The running time lives inside the stream, so no state is kept in the
 * class.
 */
#include "src/rx/tween/rx_tween.h"

#include "platform/engine/core/time.h"
#include "platform/reactive/rx.h"
#include "src/rx/observable_ex.h"

namespace Orvane::Utils::RxTweener {

using RxUtils::ObservableEx;

// The first value is already the first frame's delta, not 0: deltas 0.1 and 0.2 give 0.1 and 0.3.
Rx::Observable<float> RxTween::TimeSinceTweenStart(const Rx::Observable<std::int64_t>& ticks) {
  return ticks | Rx::Select([](std::int64_t) { return Engine::Time::deltaTime(); }) |
         Rx::Scan(0.0f, [](float elapsed, float delta) { return elapsed + delta; });
}

// The first elapsed time that reaches the duration is replaced by the duration itself, so the last
// value of every tween sits exactly at its end whatever the frame timing.
Rx::Observable<float> RxTween::Until(const Rx::Observable<float>& elapsed, float duration) {
  // With duration 1, elapsed 0.4, 0.8, 1.2 becomes 0.4, 0.8, 1. Concat can emit the duration only
  // because TakeWhile completes the otherwise endless tick stream.
  return elapsed | Rx::TakeWhile([duration](float e) { return e < duration; }) | Rx::Concat(Rx::Return(duration));
}

Rx::Observable<float> RxTween::EaseTime(const Rx::Observable<float>& elapsed, float duration, const Easing& easing) {
  // The duration is the divisor and must not be zero. The closing value makes the quotient exactly
  // 1.
  return elapsed | Rx::Select([duration, easing](float e) { return easing(e / duration); });
}

// Defined in the source file, so a new value type needs its own Make overload here; the type must
// support +, - and * float.
template <typename Value>
Rx::Observable<Value> RxTween::MakeTween(Value initialValue, Value finalValue, float duration, Easing easing) {
  auto elapsed = ObservableEx::Compose(Rx::EveryUpdate(), TimeSinceTweenStart);
  auto bounded = ObservableEx::Compose(elapsed, [duration](const Rx::Observable<float>& e) { return Until(e, duration); });
  auto progress = ObservableEx::Compose(
      bounded, [duration, easing](const Rx::Observable<float>& e) { return EaseTime(e, duration, easing); });
  return progress | Rx::Select([initialValue, finalValue](float p) { return ComputeValue(initialValue, finalValue, p); });
}

Rx::Observable<float> RxTween::Make(float initialValue, float finalValue, float duration, Easing easing) {
  return MakeTween(initialValue, finalValue, duration, std::move(easing));
}

Rx::Observable<Engine::Vector3> RxTween::Make(Engine::Vector3 initialValue, Engine::Vector3 finalValue, float duration,
                                              Easing easing) {
  return MakeTween(initialValue, finalValue, duration, std::move(easing));
}

Rx::Observable<Engine::Color> RxTween::Make(Engine::Color initialValue, Engine::Color finalValue, float duration,
                                            Easing easing) {
  return MakeTween(initialValue, finalValue, duration, std::move(easing));
}

}  // namespace Orvane::Utils::RxTweener
