#pragma once

#include <utility>

#include "platform/reactive/observable.h"

namespace Orvane::Utils::RxUtils {

// Streams of frame time, read from the engine's frame delta when each value is produced.
class TimeFactory {
 public:
  TimeFactory() = delete;

  // Every frame, that frame's delta.
  static Rx::Observable<float> Timeline();
  // (elapsed, time): (0, time) at once, then each frame while elapsed < time; completes on the
  // frame elapsed reaches time.
  static Rx::Observable<std::pair<float, float>> Timer(float time);
  // (delta, total since subscription, this frame included) every frame.
  static Rx::Observable<std::pair<float, float>> AccumTimeline();
};

}  // namespace Orvane::Utils::RxUtils
