#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

// The weights that resample one axis from sourceLength to targetLength pixels: for each target pixel, the
// source pixels it draws on, weights summing to 1. Shrinking uses an exact box filter (the overlap of each
// source pixel with the target pixel's footprint, fractional at both ends); enlarging or keeping the size
// interpolates linearly between the two nearest source pixel centres, clamped at the edges.
class AxisFilter {
 public:
  struct Tap {
    int index;
    float weight;
  };

  AxisFilter(int sourceLength, int targetLength);

  std::span<const Tap> TapsOf(int target) const {
    return std::span<const Tap>(taps_).subspan(starts_[target], starts_[target + 1] - starts_[target]);
  }

 private:
  void AddBoxTaps(int target, double scale, int sourceLength);
  void AddLinearTaps(int target, double scale, int sourceLength);
  void Add(int index, double weight);

  std::vector<std::size_t> starts_;
  std::vector<Tap> taps_;
};

}  // namespace Engine
