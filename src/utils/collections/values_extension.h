#pragma once

#include <vector>

#include "src/utils/collections/map.h"

namespace Orvane::Utils {

struct ValuesExtension {
  ValuesExtension() = delete;

  // A new list of the values in key order, each read through the indexer.
  template <typename K, typename V>
  static std::vector<V> Values(const Map<K, V>& map) {
    std::vector<V> values;
    for (const K& key : map.Keys()) values.push_back(map[key]);
    return values;
  }
};

}  // namespace Orvane::Utils
