/*
 * Builds, for each target pixel of a run, the weighted source pixels it is made from. The
 * constructor picks box or linear taps by comparing the two lengths and appends them target by
 * target to one flat array. It also records where each target's taps begin, which is how TapsOf
 * slices them out.
 */
#include "platform/engine/texture/axis_filter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AxisFilter::AxisFilter(int sourceLength, std::int64_t targetLength, std::int64_t firstTarget, int count)
    : firstTarget_(firstTarget) {
  const double scale = static_cast<double>(sourceLength) / static_cast<double>(targetLength);
  starts_.reserve(static_cast<std::size_t>(count) + 1);
  taps_.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(std::ceil(scale) + 2));
  for (std::int64_t target = firstTarget; target < firstTarget + count; ++target) {
    starts_.push_back(taps_.size());
    if (targetLength < sourceLength)
      AddBoxTaps(target, scale, sourceLength);
    else
      AddLinearTaps(target, scale, sourceLength);
  }
  // A closing entry, since TapsOf reads the start after a target's own to find its end.
  starts_.push_back(taps_.size());
  // An empty run has no minimum or maximum to take, so its span stays [0, 0).
  if (taps_.empty()) return;
  const auto [lowest, highest] =
      std::ranges::minmax(taps_, {}, [](const Tap& tap) { return tap.index; });
  firstSource_ = lowest.index;
  endSource_ = highest.index + 1;
}

void AxisFilter::AddBoxTaps(std::int64_t target, double scale, int sourceLength) {
  // From 5 pixels to 2, scale is 2.5: target 0 covers [0, 2.5) and weighs pixels 0, 1 and 2 by
  // 0.4, 0.4 and 0.2.
  const double from = static_cast<double>(target) * scale;
  const double to = static_cast<double>(target + 1) * scale;
  // Rounding can push the last footprint a hair past the source.
  const int last = std::min(static_cast<int>(std::ceil(to)) - 1, sourceLength - 1);
  for (int index = static_cast<int>(std::floor(from)); index <= last; ++index)
    Add(index, (std::min(to, index + 1.0) - std::max(from, static_cast<double>(index))) / scale);
}

void AxisFilter::AddLinearTaps(std::int64_t target, double scale, int sourceLength) {
  // From 2 pixels to 4, target 1 has its centre at 0.25, giving weights 0.75 and 0.25.
  const double centre = (static_cast<double>(target) + 0.5) * scale - 0.5;
  const double left = std::floor(centre);
  const double fraction = centre - left;
  // The centre lies on the source, give or take half a pixel, so it is well inside an int.
  const int first = std::clamp(static_cast<int>(left), 0, sourceLength - 1);
  const int second = std::clamp(static_cast<int>(left) + 1, 0, sourceLength - 1);
  // Both neighbours clamp to one pixel at an edge, which then takes the full weight.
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
