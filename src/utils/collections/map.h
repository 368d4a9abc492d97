#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "platform/engine/system/exceptions.h"
#include "src/utils/maybe/maybe.h"
#include "src/utils/sequence.h"

namespace Orvane::Utils {

template <typename K, typename V>
class DictionaryMap;

// A map whose lookups answer with a Maybe instead of failing. The factories make DictionaryMaps.
template <typename K, typename V>
class Map {
 public:
  class Entry {
   public:
    Entry(K key, V value) : key_(std::move(key)), value_(std::move(value)) {}
    static Entry Create(K key, V value) { return Entry(std::move(key), std::move(value)); }

    const K& Key() const { return key_; }
    const V& Value() const { return value_; }

   private:
    K key_;
    V value_;
  };

  // What map[key] answers on a writable map: assigning to it puts, reading it reads through the indexer.
  class Slot {
   public:
    Slot(Map& map, K key) : map_(map), key_(std::move(key)) {}
    Slot(const Slot&) = default;

    Slot& operator=(V value) {
      map_.Put(key_, std::move(value));
      return *this;
    }
    // map[a] = map[b] copies the value, not the slot.
    Slot& operator=(const Slot& other) { return *this = static_cast<V>(other); }

    operator V() const { return std::as_const(map_)[key_]; }

   private:
    Map& map_;
    K key_;
  };

  virtual ~Map() = default;

  virtual bool IsEmpty() const = 0;
  virtual bool ContainsKey(const K& key) const = 0;
  // Nothing when the key is absent or its stored value is null.
  virtual Maybe<V> Get(const K& key) const = 0;
  // Adds the entry or replaces the value of an existing key.
  virtual void Put(const K& key, V value) = 0;
  // Raises Engine::KeyNotFoundException for an absent key.
  virtual V operator[](const K& key) const = 0;
  Slot operator[](K key) { return Slot(*this, std::move(key)); }
  // Nothing when the key is absent; otherwise removes the entry and answers its value (Nothing for null).
  virtual Maybe<V> Remove(const K& key) = 0;
  virtual int Size() const = 0;
  // A live view of the keys.
  virtual Sequence<K> Keys() const = 0;

  static std::shared_ptr<Map> Empty() {
    return std::make_shared<DictionaryMap<K, V>>(typename DictionaryMap<K, V>::Internal());
  }

  // Put in array order, so of two equal keys the later entry's value stays.
  static std::shared_ptr<Map> Of(std::span<const Entry> entries) {
    auto map = Empty();
    for (const Entry& entry : entries) map->Put(entry.Key(), entry.Value());
    return map;
  }
  static std::shared_ptr<Map> Of(std::initializer_list<Entry> entries) {
    return Of(std::span<const Entry>(entries.begin(), entries.size()));
  }

  // Wraps the dictionary without copying it: later changes to either are seen by both. Only changes made
  // through the map stop a walk of its Keys(); the dictionary must not be changed directly during one.
  static std::shared_ptr<Map> ToMap(std::shared_ptr<std::unordered_map<K, V>> dictionary) {
    if (!dictionary) throw Engine::ArgumentException("Value cannot be null.", "dictionary");
    return std::make_shared<DictionaryMap<K, V>>(typename DictionaryMap<K, V>::Internal(), std::move(dictionary));
  }
};

}  // namespace Orvane::Utils

// The factories need the implementation; included last so that either header is enough.
#include "src/utils/collections/dictionary_map.h"
