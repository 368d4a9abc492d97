/*
 * Looks a key up with a single find() and answers with a Maybe; unlike a container's operator[],
 * it never inserts an absent key.
 */
#pragma once

#include "src/utils/maybe/maybe_functional_wrappers.h"

namespace Orvane::Utils {

struct MaybeDictionary {
  MaybeDictionary() = delete;

  // Dictionary is any associative container with find(): std::unordered_map, std::map and the like.
  template <typename Dictionary>
  static Maybe<typename Dictionary::mapped_type> Lookup(const Dictionary& dictionary,
                                                       const typename Dictionary::key_type& key) {
    using K = typename Dictionary::key_type;
    using V = typename Dictionary::mapped_type;
    return MaybeFunctionalWrappers::Wrap<K, V>([&dictionary](const K& k, V& val) {
      const auto found = dictionary.find(k);
      if (found == dictionary.end()) return false;
      // Copies the stored value out, so erasing the entry later does not disturb the answer.
      val = found->second;
      return true;
    })(key);
  }
};

}  // namespace Orvane::Utils
