/*
 * Splits long strings into a head and a body row in SQLite, and keeps the record of those rows in
 * step with the file. Reads try the weakly held texts first and go to the bodies table only when
 * none matches. A save calls Write for its long texts and then Collect, which note what they did
 * in written_, heldWritten_ and removed_. Commit folds these notes into bodies_ and held_, while
 * Abandon drops them and leaves both as they were.
 */
#include "platform/engine/preferences/large_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

[[noreturn]] void LargeValueBroken(const std::string& what) {
  throw std::logic_error("preferences store, large values: " + what);
}

// A body shorter or longer than its key's row says is not the value that was saved.
void CheckBodySize(const StoredString& value, std::size_t read) {
  if (read != value.bodySize) {
    throw SqliteError(SQLITE_CORRUPT, "the body " + std::to_string(value.body) + " holds " + std::to_string(read) +
                                          " bytes where " + std::to_string(value.bodySize) + " were saved");
  }
}

// Rows come in the order they were written in, which is mostly that of their bodies.
void SortByRow(std::vector<LargeValues::Body>& bodies) {
  constexpr auto byRow = [](const LargeValues::Body& a, const LargeValues::Body& b) { return a.id < b.id; };
  if (!std::ranges::is_sorted(bodies, byRow)) std::ranges::sort(bodies, byRow);
}

}  // namespace

void LargeValues::Load(const StoredString& value) { bodies_.push_back({value.body, value.bodySize}); }

// Values that share a body load the same row more than once. std::unique drops only neighbours, so
// sorting has to come first; the binary search in BodySize depends on the result.
void LargeValues::FinishLoading() {
  SortByRow(bodies_);
  const auto sameRow = [](const Body& a, const Body& b) { return a.id == b.id; };
  bodies_.erase(std::unique(bodies_.begin(), bodies_.end(), sameRow), bodies_.end());
}

std::optional<std::size_t> LargeValues::BodySize(std::int64_t body) const {
  const auto found = std::ranges::lower_bound(bodies_, body, {}, &Body::id);
  if (found == bodies_.end() || found->id != body) return std::nullopt;
  return found->size;
}

void LargeValues::Clear() {
  bodies_.clear();
  held_.clear();
  Abandon();
}

void LargeValues::Hold(std::multimap<std::int64_t, HeldText>& held, std::int64_t body, const Text& text,
                       std::size_t headBytes) {
  // Those of the body no one holds any longer make room.
  const auto [first, last] = held.equal_range(body);
  for (auto candidate = first; candidate != last;)
    candidate = candidate->second.text.expired() ? held.erase(candidate) : std::next(candidate);
  held.emplace(body, HeldText{text, headBytes});
}

LargeValues::Text LargeValues::Held(const StoredString& value) const {
  const auto [first, last] = held_.equal_range(value.body);
  // A body can follow several heads, so both the head's length and its bytes must match. lock
  // takes ownership before the text is looked at, so it cannot expire between the check and the
  // return.
  for (auto candidate = first; candidate != last; ++candidate) {
    if (candidate->second.headBytes != value.head.size()) continue;
    Text text = candidate->second.text.lock();
    if (text && std::string_view(*text).starts_with(value.head)) return text;
  }
  return nullptr;
}

std::size_t LargeValues::ReadBody(SqliteDatabase& connection, const StoredString& value, std::string& out,
                                  std::size_t at) {
  const std::size_t read = connection.ReadBlob("bodies", "text", value.body, out, at);
  CheckBodySize(value, read);
  return read;
}

LargeValues::Text LargeValues::Read(SqliteDatabase& connection, const StoredString& value) const {
  if (Text held = Held(value)) return held;
  std::string text;
  text.reserve(value.Size());
  text = value.head;
  ReadBody(connection, value, text, text.size());
  auto read = std::make_shared<const std::string>(std::move(text));
  // Reached only when the body had the expected length, since ReadBody throws otherwise. Only a
  // weak pointer is kept here, so the text lives as long as callers hold it.
  Hold(held_, value.body, read, value.head.size());
  return read;
}

std::string LargeValues::ReadRange(SqliteDatabase& connection, const StoredString& value, std::size_t offset,
                                  std::size_t length) const {
  const std::size_t size = value.Size();
  if (offset >= size) return {};
  // Comparing with size - offset, rather than adding offset and length, cannot overflow for a huge
  // length.
  length = std::min(length, size - offset);
  if (const Text held = Held(value)) return held->substr(offset, length);
  std::string part(length, '\0');
  std::size_t done = 0;
  if (offset < value.head.size()) {
    done = value.head.copy(part.data(), length, offset);
  }
  if (done < length) {
    // With a head of 64 bytes and a body of 1000, offset 60 and length 10 take 4 bytes from the
    // head, then 6 from body offset 60 + 4 - 64 = 0. Offset 100 takes none from the head and
    // starts at body offset 36.
    const std::size_t whole = connection.ReadBlobPart("bodies", "text", value.body, offset + done - value.head.size(),
                                                      part.data() + done, length - done);
    CheckBodySize(value, whole);
  }
  return part;
}

StoredString LargeValues::Write(SqliteDatabase& connection, const Text& text, std::span<const StoredString> reusable) {
  for (const StoredString& candidate : reusable) {
    const std::size_t headBytes = candidate.head.size();
    // Equal totals also keep headBytes within text, so taking its substr cannot throw. For a text
    // of 1500 bytes, a candidate with a head of 70 and a body of 1430 is shared when the bytes
    // from 70 on agree.
    if (candidate.Size() != text->size()) continue;
    const Text other = Held(candidate);
    if (other && std::string_view(*other).substr(headBytes) == std::string_view(*text).substr(headBytes))
      return {text->substr(0, headBytes), candidate.body, candidate.bodySize};
  }
  const std::string_view body = std::string_view(*text).substr(HeadBytes);
  auto insert = connection.Prepare("INSERT INTO bodies (text) VALUES (?1)");
  insert.BindBlob(1, body);
  insert.Run();
  const std::int64_t id = connection.LastInsertRowId();
  written_[id] = body.size();
  // Kept apart from held_, so Held does not find this body until Commit.
  Hold(heldWritten_, id, text, HeadBytes);
  return {text->substr(0, HeadBytes), id, body.size()};
}

void LargeValues::Collect(SqliteDatabase& connection, const std::set<std::int64_t>& named) {
  auto erase = connection.Prepare("DELETE FROM bodies WHERE id = ?1");
  const auto remove = [&](std::int64_t body) {
    if (named.contains(body)) return;
    erase.BindInt(1, body);
    erase.Run();
    removed_.push_back(body);
  };
  for (const Body& body : bodies_) remove(body.id);
  // A body written by this very save goes too when no value ended up naming it.
  for (const auto& body : written_) remove(body.first);
}

void LargeValues::Commit() {
  // Written bodies are added before removed ones are taken out, so one that was both written and
  // removed in this save ends up in neither bodies_ nor held_.
  for (const auto& [id, size] : written_) bodies_.push_back({id, size});
  SortByRow(bodies_);
  held_.merge(heldWritten_);
  std::ranges::sort(removed_);
  std::erase_if(bodies_, [&](const Body& body) { return std::ranges::binary_search(removed_, body.id); });
  for (const std::int64_t body : removed_) held_.erase(body);
  std::erase_if(held_, [](const auto& held) { return held.second.text.expired(); });
  Abandon();
}

void LargeValues::Abandon() {
  written_.clear();
  heldWritten_.clear();
  removed_.clear();
}

void LargeValues::CheckInvariants() const {
  if (!written_.empty() || !heldWritten_.empty() || !removed_.empty())
    LargeValueBroken("a save left staged bodies behind");
  // Strictly rising rows prove order and uniqueness at once. The shortest large string, 1025
  // bytes, leaves a body of 1025 - 64 = 961, so a length of 960 or less is refused.
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const Body& body = bodies_[i];
    if (body.id == 0) LargeValueBroken("a body has the row 0, which names none");
    if (i > 0 && bodies_[i - 1].id >= body.id) LargeValueBroken("the bodies are out of order or twice there");
    // Written only for strings past LargeBytes, after a head of HeadBytes, and never changed after.
    if (body.size <= LargeBytes - HeadBytes)
      LargeValueBroken("the body " + std::to_string(body.id) + " is too short to be one");
  }
  for (const auto& [body, held] : held_) {
    const std::optional<std::size_t> size = BodySize(body);
    if (!size) LargeValueBroken("a held text names the body " + std::to_string(body) + ", which is not saved");
    // An expired text is no violation: it may linger until Hold or Commit prunes it.
    const Text text = held.text.lock();
    if (text && text->size() != held.headBytes + *size)
      LargeValueBroken("a held text of the body " + std::to_string(body) + " is not as long as its head and body");
  }
}

}  // namespace Engine
