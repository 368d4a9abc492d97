/*
 * Combines Maybes by fallback, sequence and nesting, and unrolls a chain of parents into a list.
 */
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

#include "src/utils/maybe/maybe_convertions.h"

namespace Orvane::Utils {

struct MaybeCompositions {
  MaybeCompositions() = delete;

  // T is deduced from a alone, so b may be anything convertible to it. A null b gives Nothing.
  template <typename T>
  static Maybe<T> Or(const Maybe<T>& a, const std::type_identity_t<T>& b) {
    return a.HasValue() ? a : MaybeConvertions::ToMaybe(b);
  }

  // b is called only when a is empty, which suits a fallback that is costly to compute.
  template <typename T, typename F>
    requires std::invocable<F&> && std::same_as<std::remove_cvref_t<std::invoke_result_t<F&>>, Maybe<T>>
  static Maybe<T> Or(const Maybe<T>& a, F&& b) {
    return a.HasValue() ? a : std::invoke(b);
  }

  template <typename T>
  static Maybe<T> Or(const Maybe<T>& a, const Maybe<T>& b) {
    return a.HasValue() ? a : b;
  }

  // Only the presence of a matters; its value is dropped.
  template <typename T, typename T2>
  static Maybe<T2> Compose(const Maybe<T>& a, const Maybe<T2>& b) {
    return a.HasValue() ? b : Maybe<T2>();
  }

  // Relies on Maybe's implicit constructor from a nested Maybe.
  template <typename T>
  static Maybe<T> Collapse(const Maybe<Maybe<T>>& t) {
    return t;
  }

  // The value, its parent, the parent's parent and so on, up to the first link without one.
  template <typename T, typename ParentSelector>
  static std::vector<T> Flatten(const Maybe<T>& maybe, ParentSelector&& parentSelector) {
    return FlattenSelect(maybe, parentSelector, std::identity{});
  }

 private:
  template <typename T, typename ParentSelector, typename FlattenSelector>
  static auto FlattenSelect(const Maybe<T>& maybe, ParentSelector& parentSelector, FlattenSelector flattenSelector) {
    std::vector<std::decay_t<std::invoke_result_t<FlattenSelector&, const T&>>> result;
    // With a leaf whose parent is mid and grandparent root, the result is leaf, mid, root. The
    // walk ends only when the selector answers Nothing, so the chain must not loop.
    for (Maybe<T> link = maybe; link.HasValue(); link = std::invoke(parentSelector, link.Value())) {
      result.push_back(std::invoke(flattenSelector, link.Value()));
    }
    return result;
  }
};

}  // namespace Orvane::Utils
