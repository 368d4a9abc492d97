/*
 * Pairs a key with its elements behind read-only accessors, and supplies the trait that
 * GroupingRange tests.
 */
#pragma once

#include <utility>
#include <vector>

namespace Orvane::Utils {

// A key with the elements grouped under it, in order.
template <typename K, typename V>
class Grouping {
 public:
  using KeyType = K;
  using ElementType = V;

  Grouping(K key, std::vector<V> elements) : key_(std::move(key)), elements_(std::move(elements)) {}

  const K& Key() const { return key_; }
  const std::vector<V>& Elements() const { return elements_; }

 private:
  K key_;
  std::vector<V> elements_;
};

// Matches the exact type only: a const or reference Grouping gives false, so strip qualifiers
// first.
template <typename T>
inline constexpr bool IsGrouping = false;
template <typename K, typename V>
inline constexpr bool IsGrouping<Grouping<K, V>> = true;

}  // namespace Orvane::Utils
