#pragma once

#include <memory>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "src/utils/collections/dictionary_errors.h"
#include "src/utils/collections/grouping.h"
#include "src/utils/collections/map.h"

namespace Orvane::Utils {

template <typename R>
concept GroupingRange = std::ranges::input_range<R> && IsGrouping<std::ranges::range_value_t<R>>;

// Maps from groupings. A key that comes twice raises the duplicate-key error.
struct GroupByExtension {
  GroupByExtension() = delete;

  // Each key to the first element of its grouping.
  template <GroupingRange R>
  static auto ToMap(R&& grouped) {
    return Build(grouped, [](const auto& grouping) {
      if (grouping.Elements().empty()) throw Engine::InvalidOperationException("Sequence contains no elements");
      return grouping.Elements().front();
    });
  }

  // Each key to a new list of its grouping's elements.
  template <GroupingRange R>
  static auto ToMultiMap(R&& grouped) {
    return Build(grouped, [](const auto& grouping) { return grouping.Elements(); });
  }

 private:
  template <typename R, typename Select>
  static auto Build(R& grouped, Select select) {
    using G = std::ranges::range_value_t<R>;
    using K = typename G::KeyType;
    using V = std::invoke_result_t<Select&, const G&>;
    auto dictionary = std::make_shared<std::unordered_map<K, V>>();
    for (const G& grouping : grouped) {
      if (dictionary->contains(grouping.Key())) throw DictionaryErrors::DuplicateKey(grouping.Key());
      dictionary->emplace(grouping.Key(), select(grouping));
    }
    return Map<K, V>::ToMap(std::move(dictionary));
  }
};

}  // namespace Orvane::Utils
