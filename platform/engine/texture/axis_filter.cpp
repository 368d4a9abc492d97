/*
 * Builds one flat list of weighted source pixels, target after target. The constructor chooses box
 * or linear weights once from the two lengths, and both kinds pass through Add, which appends to
 * taps_. starts_ marks where each target's taps begin, so targets must be added in ascending
 * order.
 */
#include "platform/engine/texture/axis_filter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AxisFilter::AxisFilter(int sourceLength, int targetLength, int firstTarget, int count) : firstTarget_(firstTarget) {
  const double scale = static_cast<double>(sourceLength) / targetLength;
  starts_.reserve(static_cast<std::size_t>(count) + 1);
  taps_.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(std::ceil(scale) + 2));
  for (int target = firstTarget; target < firstTarget + count; ++target) {
    starts_.push_back(taps_.size());
    if (targetLength < sourceLength)
      AddBoxTaps(target, scale, sourceLength);
    else
      AddLinearTaps(target, scale, sourceLength);
  }
  // The extra entry ends the last target's taps, since TapsOf reads starts_[at + 1].
  starts_.push_back(taps_.size());
}

void AxisFilter::AddBoxTaps(int target, double scale, int sourceLength) {
  // Shrinking 5 to 2 gives scale 2.5: target 0 covers 0 to 2.5 and weighs pixels 0, 1, 2 by 0.4,
  // 0.4, 0.2.
  const double from = target * scale;
  const double to = (target + 1) * scale;
  // Rounding can push the last footprint a hair past the source.
  const int last = std::min(static_cast<int>(std::ceil(to)) - 1, sourceLength - 1);
  for (int index = static_cast<int>(std::floor(from)); index <= last; ++index)
    Add(index, (std::min(to, index + 1.0) - std::max(from, static_cast<double>(index))) / scale);
}

void AxisFilter::AddLinearTaps(int target, double scale, int sourceLength) {
  // Enlarging 2 to 4, target 1 has centre 0.25, so weights 0.75 and 0.25; target 0 has -0.25,
  // where both neighbours clamp to pixel 0.
  const double centre = (target + 0.5) * scale - 0.5;
  const double left = std::floor(centre);
  const double fraction = centre - left;
  const int first = std::clamp(static_cast<int>(left), 0, sourceLength - 1);
  const int second = std::clamp(static_cast<int>(left) + 1, 0, sourceLength - 1);
  if (first == second) {
    Add(first, 1.0);
    return;
  }
  Add(first, 1.0 - fraction);
  Add(second, fraction);
}

void AxisFilter::Add(int index, double weight) {
  // Slivers left by rounding carry no real weight.
  if (weight > 1e-9) taps_.push_back({index, static_cast<float>(weight)});
}

}  // namespace Engine
