#pragma once

#include <concepts>
#include <functional>
#include <iterator>
#include <ranges>
#include <vector>

#include "platform/engine/system/exceptions.h"

namespace Orvane::Utils {

class CollectionExtensions {
 public:
  CollectionExtensions() = delete;

  // The element of greatest weight. A pairwise fold that keeps the current element only when it
  // weighs strictly more than the next, so of equal weights the later element wins.
  template <std::ranges::input_range Collection, typename Weight>
    requires std::integral<std::invoke_result_t<Weight&, const std::ranges::range_value_t<Collection>&>>
  static std::ranges::range_value_t<Collection> MaximumBy(Collection&& collection, Weight weight) {
    auto it = std::ranges::begin(collection);
    const auto end = std::ranges::end(collection);
    if (it == end) throw Engine::InvalidOperationException("Sequence contains no elements");
    std::ranges::range_value_t<Collection> best = *it;
    auto bestWeight = std::invoke(weight, best);
    for (++it; it != end; ++it) {
      auto nextWeight = std::invoke(weight, *it);
      if (!(bestWeight > nextWeight)) {
        best = *it;
        bestWeight = nextWeight;
      }
    }
    return best;
  }

  // A new array with element first and the elements of array behind it.
  template <typename T>
  static std::vector<T> Push(const std::vector<T>& array, T element) {
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.push_back(std::move(element));
    result.insert(result.end(), array.begin(), array.end());
    return result;
  }
};

}  // namespace Orvane::Utils
