#pragma once

#include <functional>

#include "src/utils/collections/map.h"

namespace Orvane::Utils {

struct ForEachExtension {
  ForEachExtension() = delete;

  // In key order; each value is read through the indexer, so a key removed meanwhile raises.
  template <typename K, typename V, typename Action>
  static void ForEach(const Map<K, V>& map, Action&& action) {
    for (const K& key : map.Keys()) std::invoke(action, key, map[key]);
  }
};

}  // namespace Orvane::Utils
