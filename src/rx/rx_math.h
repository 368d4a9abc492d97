#pragma once

#include "platform/reactive/observable.h"

namespace Orvane::Utils::RxUtils {

// Numeric derivative and integral of float streams over time. A step is a value taken together
// with the one before it (from the second value on); the integrals sum increments, not values.
class RxMath {
 public:
  RxMath() = delete;

  using Floats = Rx::Observable<float>;

  static Floats Derive(const Floats& xs, const Floats& ts);
  static Floats DeriveWithDelta(const Floats& xs, float dt);
  static Floats DeriveWithFrameDelta(const Floats& xs);
  static Floats DeriveWithDeltas(const Floats& xs, const Floats& dts);

  static Floats Integrate(const Floats& xs, const Floats& ts);
  static Floats IntegrateWithDelta(const Floats& xs, float dt);
  static Floats IntegrateWithFrameDelta(const Floats& xs);
  static Floats IntegrateWithDeltas(const Floats& xs, const Floats& dts);
};

}  // namespace Orvane::Utils::RxUtils
