#pragma once

#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

#include "src/utils/maybe/maybe_convertions.h"

namespace Orvane::Utils::Testing {

template <typename T>
auto Some(T&& value) {
  return MaybeConvertions::ToMaybe(std::forward<T>(value));
}

template <std::ranges::input_range R>
auto Collect(R&& range) {
  std::vector<std::ranges::range_value_t<R>> items;
  for (auto&& item : range) items.push_back(item);
  return items;
}

// 0, 1, 2, ... up to a bound far beyond any early stop; `furthest` records the deepest element produced,
// so a test sees how far an operation walked.
inline auto Numbers(int& furthest, int count = 1000) {
  return std::views::iota(0, count) | std::views::transform([&furthest](int i) {
           furthest = std::max(furthest, i);
           return i;
         });
}

}  // namespace Orvane::Utils::Testing
