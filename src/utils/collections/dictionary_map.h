#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/engine/system/exceptions.h"
#include "src/utils/collections/dictionary_errors.h"
#include "src/utils/collections/map.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_dictionary.h"
#include "src/utils/sequence.h"

namespace Orvane::Utils {

// Map over a shared hash dictionary. Made only by Map's factories.
template <typename K, typename V>
class DictionaryMap final : public Map<K, V> {
  // Only Map can name this, so only Map can construct.
  struct Internal {
    explicit Internal() = default;
  };
  friend class Map<K, V>;

 public:
  using Dictionary = std::unordered_map<K, V>;

  explicit DictionaryMap(Internal) : innerDictionary(std::make_shared<Dictionary>()) {}
  DictionaryMap(Internal, std::shared_ptr<Dictionary> dictionary) : innerDictionary(std::move(dictionary)) {}

  using Map<K, V>::operator[];

  bool IsEmpty() const override { return innerDictionary->empty(); }
  bool ContainsKey(const K& key) const override { return innerDictionary->contains(key); }
  Maybe<V> Get(const K& key) const override { return MaybeDictionary::Lookup(*innerDictionary, key); }

  void Put(const K& key, V value) override {
    innerDictionary->insert_or_assign(key, std::move(value));
    ++*version_;
  }

  V operator[](const K& key) const override {
    const auto found = innerDictionary->find(key);
    if (found == innerDictionary->end()) throw DictionaryErrors::KeyNotFound(key);
    return found->second;
  }

  Maybe<V> Remove(const K& key) override {
    const auto found = innerDictionary->find(key);
    if (found == innerDictionary->end()) return {};
    V removed = std::move(found->second);
    innerDictionary->erase(found);
    ++*version_;
    return MaybeConvertions::ToMaybe(std::move(removed));
  }

  int Size() const override { return static_cast<int>(innerDictionary->size()); }

  // Each walk notes the change count when it starts and refuses to go on once the map has changed.
  Sequence<K> Keys() const override {
    return Sequence<K>([dictionary = innerDictionary, version = version_] {
      return [dictionary, version, expected = *version, at = dictionary->cbegin()]() mutable -> std::optional<K> {
        if (*version != expected) {
          throw Engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
        }
        if (at == dictionary->cend()) return std::nullopt;
        return (at++)->first;
      };
    });
  }

 private:
  std::shared_ptr<Dictionary> innerDictionary;
  // Changes made through this map; shared with the walks of Keys(), which may outlive it.
  std::shared_ptr<std::uint64_t> version_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace Orvane::Utils
