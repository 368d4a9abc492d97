/*
 * Keeps the current value of each key and, for a changed key, what it had before its first change,
 * so that a save can visit the differences and a rollback can undo them. Edits record the earlier
 * value in saved_, as an empty optional for a key that was absent. Commit and Drop both end by
 * emptying saved_: the first keeps the current values, the second puts the earlier ones back.
 */
#include "platform/engine/preferences/pending_changes.h"

#include <atomic>
#include <set>
#include <stdexcept>

namespace Engine {
namespace {

[[noreturn]] void JournalBroken(const std::string& what) {
  throw std::logic_error("preferences store, pending changes: " + what);
}

bool IsNullText(const HeldValue& value) {
  const auto* text = std::get_if<std::shared_ptr<const std::string>>(&value);
  return text && !*text;
}

}  // namespace

// One counter serves all instances. The first number given out is 1, which leaves 0 to mean no
// revision.
std::uint64_t PendingChanges::NextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// The end hint makes loading in ascending key order cheap; any other order still works. Nothing is
// remembered, so a loaded value counts as saved.
void PendingChanges::Load(std::string key, HeldValue value) {
  values_.insert_or_assign(values_.end(), std::move(key), Entry{std::move(value), NextRevision()});
}

void PendingChanges::Clear() {
  values_.clear();
  saved_.clear();
  clearedAll_ = false;
}

const PendingChanges::Entry* PendingChanges::Find(std::string_view key) const {
  const auto entry = values_.find(key);
  return entry == values_.end() ? nullptr : &entry->second;
}

std::size_t PendingChanges::CountWithPrefix(std::string_view prefix) const {
  std::size_t count = 0;
  for (auto entry = values_.lower_bound(prefix);
       entry != values_.end() && std::string_view(entry->first).starts_with(prefix); ++entry)
    ++count;
  return count;
}

// The first call for a key wins: with 1 saved, setting 2 and then 3 still leaves 1 in saved_.
void PendingChanges::Remember(std::string_view key, std::optional<HeldValue> saved) {
  if (!saved_.contains(key)) saved_.emplace(std::string(key), std::move(saved));
}

void PendingChanges::Set(std::string_view key, HeldValue value) {
  auto entry = values_.find(key);
  if (entry == values_.end()) {
    Remember(key, std::nullopt);
    values_.emplace(std::string(key), Entry{std::move(value), NextRevision()});
    return;
  }
  Remember(key, entry->second.value);
  entry->second = {std::move(value), NextRevision()};
}

void PendingChanges::Delete(std::string_view key) {
  auto entry = values_.find(key);
  if (entry == values_.end()) return;
  Remember(key, std::move(entry->second.value));
  values_.erase(entry);
}

void PendingChanges::DeleteAll() {
  for (auto& [key, entry] : values_) Remember(key, std::move(entry.value));
  values_.clear();
  clearedAll_ = true;
}

void PendingChanges::ForEachChange(
    const std::function<void(const std::string& key, const HeldValue* now, const HeldValue* saved)>& visit) const {
  // A key that was absent, then set and deleted again, is visited with both pointers null.
  for (const auto& [key, saved] : saved_) {
    const Entry* now = Find(key);
    visit(key, now ? &now->value : nullptr, saved ? &*saved : nullptr);
  }
}

void PendingChanges::ForEachSaved(
    const std::function<void(const std::string& key, const HeldValue& value)>& visit) const {
  // Unchanged keys come first and changed ones after, so the visits are not in one key order.
  for (const auto& [key, entry] : values_)
    if (!saved_.contains(key)) visit(key, entry.value);
  for (const auto& [key, saved] : saved_)
    if (saved) visit(key, *saved);
}

void PendingChanges::Drop() {
  for (auto& [key, saved] : saved_) {
    // A restored value gets a fresh revision, not the one it had before the change.
    if (saved)
      values_.insert_or_assign(key, Entry{std::move(*saved), NextRevision()});
    else
      values_.erase(key);
  }
  saved_.clear();
  clearedAll_ = false;
}

void PendingChanges::Commit(const std::map<std::string_view, StoredString>& kept) {
  for (const auto& [key, form] : kept) {
    // Only the form of the value changes here, so its revision stays.
    const auto entry = values_.find(key);
    if (entry != values_.end()) entry->second.value = form;
  }
  saved_.clear();
  clearedAll_ = false;
}

void PendingChanges::CheckInvariants() const {
  std::set<std::uint64_t> revisions;
  for (const auto& [key, entry] : values_) {
    if (IsNullText(entry.value)) JournalBroken("the key '" + key + "' holds no string where it holds one");
    if (entry.revision == 0) JournalBroken("the key '" + key + "' has no revision");
    if (!revisions.insert(entry.revision).second)
      JournalBroken("the key '" + key + "' shares its revision with another");
    // After DeleteAll a key comes back through Set, which remembers it first.
    if (clearedAll_ && !saved_.contains(key))
      JournalBroken("the key '" + key + "' outlived a DeleteAll without being set");
  }
  for (const auto& [key, saved] : saved_)
    if (saved && IsNullText(*saved))
      JournalBroken("what the file holds for '" + key + "' is no string where it is one");
}

}  // namespace Engine
