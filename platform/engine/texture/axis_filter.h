#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Engine {

// The weights that resample one axis from sourceLength to targetLength pixels: for each target pixel, the
// source pixels it draws on, weights summing to 1. Shrinking uses an exact box filter (the overlap of each
// source pixel with the target pixel's footprint, fractional at both ends); enlarging or keeping the size
// interpolates linearly between the two nearest source pixel centres, clamped at the edges. The weights
// may be made for a run of target pixels only, [firstTarget, firstTarget + count); they are those the
// whole axis has there. The target may be far longer than any picture (a sliver of a board scaled to
// cover a thumbnail), so its lengths and positions are 64-bit; only the run is held.
class AxisFilter {
 public:
  struct Tap {
    int index;
    float weight;
  };

  AxisFilter(int sourceLength, int targetLength) : AxisFilter(sourceLength, targetLength, 0, targetLength) {}
  AxisFilter(int sourceLength, std::int64_t targetLength, std::int64_t firstTarget, int count);

  // The source pixels [first, end) that the run's taps draw on; empty for an empty run.
  std::pair<int, int> SourceSpan() const { return {firstSource_, endSource_}; }

  // target is an index on the whole axis, inside the run the filter was made for.
  std::span<const Tap> TapsOf(std::int64_t target) const {
    const auto at = static_cast<std::size_t>(target - firstTarget_);
    return std::span<const Tap>(taps_).subspan(starts_[at], starts_[at + 1] - starts_[at]);
  }

 private:
  void AddBoxTaps(std::int64_t target, double scale, int sourceLength);
  void AddLinearTaps(std::int64_t target, double scale, int sourceLength);
  void Add(int index, double weight);

  std::int64_t firstTarget_;
  int firstSource_ = 0;
  int endSource_ = 0;
  std::vector<std::size_t> starts_;
  std::vector<Tap> taps_;
};

}  // namespace Engine
