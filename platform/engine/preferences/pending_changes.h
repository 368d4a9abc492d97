#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/preferences/large_values.h"

namespace Engine {

// A key's value as the store holds it: a number, a string in memory (every string not yet saved, and
// the short ones saved), or a long string whose body is in the file.
using HeldValue = std::variant<int, float, std::shared_ptr<const std::string>, StoredString>;

// The journal of the store: every key's value as reads see it, and for each key changed since the last
// save what the file holds for it, so that a failed save can bring that back and a save writes only
// the changed keys. It knows nothing of the file.
//
// Invariants (CheckInvariants checks those it can see):
//  - a key of values_ holds a value: a deleted key is not there, and no string, there or in saved_, is null;
//  - every revision is nonzero and no two keys have the same;
//  - a key that is not in saved_ holds what the file holds, and one in neither is not in the file; so
//    after DeleteAll, until the next save or drop, every key of values_ is in saved_.
class PendingChanges {
 public:
  struct Entry {
    HeldValue value;
    std::uint64_t revision = 0;
  };
  using Values = std::map<std::string, Entry, std::less<>>;

  // A number never given before in the process, by this journal or another.
  static std::uint64_t NextRevision();

  // A value the file holds, as it is opened; quickest in the order of the keys.
  void Load(std::string key, HeldValue value);
  void Clear();

  const Entry* Find(std::string_view key) const;
  const Values& Current() const { return values_; }
  std::size_t CountWithPrefix(std::string_view prefix) const;

  // The key holds value from now on; the first change of a key after a save remembers what the file holds.
  void Set(std::string_view key, HeldValue value);
  void Delete(std::string_view key);
  void DeleteAll();

  bool HasChanges() const { return !saved_.empty() || clearedAll_; }
  // Every key of the file is to go, apart from those set again since.
  bool ClearedAll() const { return clearedAll_; }
  // Each changed key with what it holds now (null when deleted) and what the file holds (null when absent).
  void ForEachChange(
      const std::function<void(const std::string& key, const HeldValue* now, const HeldValue* saved)>& visit) const;
  // Each value the file holds.
  void ForEachSaved(const std::function<void(const std::string& key, const HeldValue& value)>& visit) const;

  // The save failed: every key holds again what the file holds, under a new revision.
  void Drop();
  // The save was committed: what the keys hold is what the file holds. A changed key named in kept holds
  // that form of its value from now on (a long string becomes its head and body), under the same revision.
  void Commit(const std::map<std::string_view, StoredString>& kept);

  // Throws std::logic_error naming the first invariant that does not hold.
  void CheckInvariants() const;

 private:
  // What the file holds for key, remembered the first time key changes after a save.
  void Remember(std::string_view key, std::optional<HeldValue> saved);

  Values values_;
  // Every key changed since the last save, with what the file holds for it (nothing: absent).
  std::map<std::string, std::optional<HeldValue>, std::less<>> saved_;
  bool clearedAll_ = false;
};

}  // namespace Engine
