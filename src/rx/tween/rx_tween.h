#pragma once

#include <cstdint>

#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"
#include "platform/reactive/observable.h"
#include "src/rx/tween/easings.h"

namespace Orvane::Utils::RxTweener {

// A tween: one interpolated value a frame, from the frame after subscription, ending with the
// value at exactly the duration. Cold: each subscription runs its own clock. The easing's result
// is not clamped, so Back and Expo easings pass outside the two values or miss the end slightly.
class RxTween {
 public:
  RxTween() = delete;

  using Easing = easings::Easing;

  static Rx::Observable<float> Make(float initialValue, float finalValue, float duration, Easing easing);
  static Rx::Observable<Engine::Vector3> Make(Engine::Vector3 initialValue, Engine::Vector3 finalValue, float duration,
                                              Easing easing);
  static Rx::Observable<Engine::Color> Make(Engine::Color initialValue, Engine::Color finalValue, float duration,
                                            Easing easing);

 private:
  template <typename Value>
  static Rx::Observable<Value> MakeTween(Value initialValue, Value finalValue, float duration, Easing easing);

  static Rx::Observable<float> TimeSinceTweenStart(const Rx::Observable<std::int64_t>& ticks);
  static Rx::Observable<float> Until(const Rx::Observable<float>& elapsed, float duration);
  static Rx::Observable<float> EaseTime(const Rx::Observable<float>& elapsed, float duration, const Easing& easing);

  template <typename Value>
  static Value ComputeValue(Value initial, Value final, float progress) {
    return initial + (final - initial) * progress;
  }
};

}  // namespace Orvane::Utils::RxTweener
