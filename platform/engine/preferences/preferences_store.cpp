#include "platform/engine/preferences/preferences_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <set>
#include <system_error>
#include <type_traits>

#include "platform/engine/system/log.h"
#include "platform/engine/system/parallel_for.h"

namespace Engine {
namespace {

// Long enough to ride out another process briefly holding the write lock (a `--dump-prefs`
// reader never does in WAL mode), short enough not to freeze the interface for long.
constexpr int BusyTimeoutMilliseconds = 2000;

// A string longer than LargeBytes keeps its first HeadBytes in its key's row and the rest as a body.
// A value moved with a new start of another length keeps its body, so its head is a little shorter
// or longer: a value is its head and then its body, whatever the head's length. The layout is part
// of the file: SchemaVersion names it.
constexpr std::size_t LargeBytes = 1024;
constexpr std::size_t HeadBytes = 64;
constexpr int SchemaVersion = 1;

bool IsLarge(const std::string& text) { return text.size() > LargeBytes; }

PreferencesFailure FailureOf(int sqliteCode) {
  switch (sqliteCode & 0xFF) {
    case SQLITE_FULL:
      return PreferencesFailure::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PreferencesFailure::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return PreferencesFailure::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      return PreferencesFailure::DiskError;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return PreferencesFailure::Damaged;
    default:
      return PreferencesFailure::Other;
  }
}

PreferencesException Failed(const std::filesystem::path& file, std::string_view doing, const SqliteError& error) {
  return PreferencesException(
      "Cannot " + std::string(doing) + " preferences store '" + file.string() + "': " + error.what(),
      FailureOf(error.Code()));
}

template <typename Action>
auto Guarded(const std::filesystem::path& file, std::string_view doing, Action&& action) {
  try {
    return action();
  } catch (const SqliteError& error) {
    throw Failed(file, doing, error);
  }
}

bool IsNonEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}

// The value's SQLite storage class is its type: INTEGER an int, REAL a float, TEXT a string.
PreferenceValue ReadValue(const SqliteStatement& row, int column, const std::string& key) {
  switch (row.ColumnType(column)) {
    case SQLITE_INTEGER: {
      std::int64_t value = row.ColumnInt(column);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        return static_cast<int>(value);
      }
      break;
    }
    case SQLITE_FLOAT:
      return static_cast<float>(row.ColumnDouble(column));
    case SQLITE_NULL:  // SQLite stores a NaN as NULL, and nothing else is ever written as NULL.
      return std::numeric_limits<float>::quiet_NaN();
    case SQLITE_TEXT:
      return row.ColumnText(column);
  }
  throw SqliteError(SQLITE_MISMATCH, "the entry '" + key + "' holds a value that is not an int, float or string");
}

// The earlier layout kept every value whole in its key's row. Bodies take the rows' ids.
constexpr const char* MigrateFromWholeValues = R"(
  CREATE TABLE bodies (id INTEGER PRIMARY KEY, text BLOB NOT NULL);
  CREATE TABLE prefs_next (key TEXT PRIMARY KEY NOT NULL, value, body INTEGER);
  INSERT INTO bodies (id, text)
    SELECT rowid, substr(CAST(value AS BLOB), 65) FROM prefs
    WHERE typeof(value) = 'text' AND length(CAST(value AS BLOB)) > 1024;
  INSERT INTO prefs_next (key, value, body)
    SELECT key,
           CASE WHEN large THEN substr(CAST(value AS BLOB), 1, 64) ELSE value END,
           CASE WHEN large THEN rowid END
    FROM (SELECT rowid, key, value,
                 typeof(value) = 'text' AND length(CAST(value AS BLOB)) > 1024 AS large FROM prefs);
  DROP TABLE prefs;
  ALTER TABLE prefs_next RENAME TO prefs;
  PRAGMA user_version = 1;
)";

constexpr const char* CreateTables = R"(
  CREATE TABLE bodies (id INTEGER PRIMARY KEY, text BLOB NOT NULL);
  CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, body INTEGER);
  PRAGMA user_version = 1;
)";

static_assert(LargeBytes == 1024 && HeadBytes == 64 && SchemaVersion == 1, "the SQL above spells these out");

std::int64_t UserVersion(SqliteDatabase& database) {
  auto query = database.Prepare("PRAGMA user_version");
  query.Step();
  const auto value = query.ColumnInt(0);
  query.Run();
  return value;
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file, Access access) : file_(std::move(file)) {
  if (access == Access::ReadOnly) {
    Guarded(file_, "open", [this] { OpenForReading(); });
    readOnlyReason_ = "it was opened for reading only";
    return;
  }
  try {
    Open(SqliteDatabase::Mode::ReadWrite);
  } catch (const SqliteError& error) {
    // What cannot be written may still be shown. Other failures (a damaged file, a lock that
    // another program holds for a while) are not worth a session without saving.
    const PreferencesFailure failure = FailureOf(error.Code());
    const bool unwritable = failure == PreferencesFailure::ReadOnly || failure == PreferencesFailure::DiskFull ||
                            failure == PreferencesFailure::DiskError;
    if (!unwritable || !IsNonEmptyFile(file_)) throw Failed(file_, "open", error);
    try {
      OpenForReading();
    } catch (const SqliteError&) {
      throw Failed(file_, "open", error);
    }
    readOnlyReason_ = std::string("opening it for writing failed: ") + error.what();
    Log::Warning("Preferences store '" + file_.string() + "' is open read-only, nothing can be saved: " + error.what());
  }
}

void PreferencesStore::Open(SqliteDatabase::Mode mode) {
  entries_.clear();
  readers_.reset();
  database_.reset();
  database_.emplace(file_, mode);
  // A connection that keeps the log's index to itself, or reads without the log, shares the file with none.
  if (mode == SqliteDatabase::Mode::ReadWrite || mode == SqliteDatabase::Mode::ReadOnly)
    readers_.emplace(file_, SqliteDatabase::Mode::ReadOnly, BusyTimeoutMilliseconds);
  if (mode == SqliteDatabase::Mode::ReadWrite) {
    ConfigureConnection();
  } else {
    database_->SetBusyTimeout(BusyTimeoutMilliseconds);
    if (!HasTable()) return;
  }
  Load();
}

// From the way that sees every committed change to the one that needs least of the disk: the
// write-ahead log's shared index in its file, then in memory, then the main file alone.
void PreferencesStore::OpenForReading() {
  using Mode = SqliteDatabase::Mode;
  std::optional<SqliteError> failure;
  for (Mode mode : {Mode::ReadOnly, Mode::ReadOnlyExclusive, Mode::Immutable}) {
    try {
      Open(mode);
      auto log = file_;
      log += "-wal";
      if (mode == Mode::Immutable && IsNonEmptyFile(log)) {
        Log::Warning("Preferences store '" + file_.string() + "': its latest changes, in '" + log.string() +
                     "', cannot be read");
      }
      return;
    } catch (const SqliteError& error) {
      failure = error;
    }
  }
  readers_.reset();
  database_.reset();
  throw *failure;
}

void PreferencesStore::ConfigureConnection() {
  database_->SetBusyTimeout(BusyTimeoutMilliseconds);
  // Large pages: a body of half a megabyte is a chain of eight pages rather than of a hundred and
  // twenty. This takes effect only in a new file, before anything is written to it.
  database_->Execute("PRAGMA page_size = 65536");
  {
    auto journal = database_->Prepare("PRAGMA journal_mode = WAL");
    if (!journal.Step() || journal.ColumnText(0) != "wal") {
      throw SqliteError(SQLITE_ERROR, "write-ahead logging is unavailable");
    }
  }
  // Every completed Save survives a power cut as well as a process kill; the price is one
  // flush of the log per Save, and saves are few and user-driven.
  database_->Execute("PRAGMA synchronous = FULL");

  if (UserVersion(*database_) == SchemaVersion) return;
  // Checked again inside the write lock: another process may have brought the file up meanwhile.
  database_->Transaction([&] {
    if (UserVersion(*database_) == SchemaVersion) return;
    database_->Execute(HasTable() ? MigrateFromWholeValues : CreateTables);
  });
}

// A file that never held a store, an empty one for instance, reads as an empty store.
bool PreferencesStore::HasTable() {
  auto table = database_->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  const bool found = table.Step();
  if (found) table.Run();
  return found;
}

// A file opened for reading may still have the earlier layout.
bool PreferencesStore::HasBodies() { return UserVersion(*database_) == SchemaVersion; }

void PreferencesStore::Load() {
  const bool bodies = HasBodies();
  auto rows = database_->Prepare(bodies ? "SELECT key, value, body FROM prefs" : "SELECT key, value FROM prefs");
  while (rows.Step()) {
    std::string key = rows.ColumnText(0);
    Entry entry;
    if (bodies && rows.ColumnType(2) != SQLITE_NULL) {
      entry.savedBody = rows.ColumnInt(2);
      entry.savedHead = rows.ColumnBytes(1);
      entry.value = Text();
    } else {
      std::visit(
          [&](auto&& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, std::string>)
              entry.value = std::make_shared<const std::string>(std::move(typed));
            else
              entry.value = typed;
          },
          ReadValue(rows, 1, key));
    }
    entries_.emplace(std::move(key), std::move(entry));
  }
}

std::size_t PreferencesStore::ReadBody(SqliteDatabase& connection, std::int64_t body, std::string& out,
                                      std::size_t at) const {
  return Guarded(file_, "read", [&] { return connection.ReadBlob("bodies", "text", body, out, at); });
}

PreferencesStore::StringSource PreferencesStore::SourceOf(const Entry& entry) const {
  if (const HeadOnBody* moved = std::get_if<HeadOnBody>(&entry.value)) return {nullptr, &moved->head, moved->body};
  const Text* text = std::get_if<Text>(&entry.value);
  if (!text) return {};
  if (Text held = *text ? *text : entry.savedText.lock()) return {std::move(held)};
  return {nullptr, &entry.savedHead, entry.savedBody};
}

PreferencesStore::Text PreferencesStore::Resolve(Entry& entry) const {
  StringSource source = SourceOf(entry);
  if (source.inMemory || !source.head) return std::move(source.inMemory);
  std::string text = *source.head;
  ReadBody(*database_, source.body, text, text.size());
  auto read = std::make_shared<const std::string>(std::move(text));
  if (std::holds_alternative<Text>(entry.value)) entry.savedText = read;
  return read;
}

void PreferencesStore::ReadStrings(std::span<const std::string> keys,
                                   const std::function<void(std::size_t, const StringRead&)>& use) const {
  // What memory answers is settled here; the rest is a head and a body to read from the file.
  std::vector<StringSource> sources(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (auto found = entries_.find(keys[i]); found != entries_.end()) sources[i] = SourceOf(found->second);
  // A reader's buffer keeps its size between values: only what a value needs past it is made anew.
  const auto readInto = [&](SqliteDatabase& connection, std::string& buffer, std::size_t i) {
    StringRead read;
    try {
      const std::string& head = *sources[i].head;
      if (buffer.size() < head.size()) buffer.resize(head.size());
      head.copy(buffer.data(), head.size());
      const std::size_t bodyBytes = ReadBody(connection, sources[i].body, buffer, head.size());
      read.text = std::string_view(buffer.data(), head.size() + bodyBytes);
    } catch (const PreferencesException& error) {
      read.failure = error;
    }
    use(i, read);
  };
  std::string ownBuffer;  // for reading through the store's own connection, one value at a time
  if (readers_) {
    const auto fromFile = static_cast<std::size_t>(
        std::ranges::count_if(sources, [](const StringSource& source) { return source.head != nullptr; }));
    try {
      readers_->Prepare(std::min(fromFile, ReadersAtOnce));
    } catch (const SqliteError&) {  // each read that finds no reader says so
    }
  }
  ParallelFor(
      keys.size(),
      [&](std::size_t i) {
        const StringSource& source = sources[i];
        if (!source.head) {
          StringRead read;
          if (source.inMemory) read.text = *source.inMemory;
          return use(i, read);
        }
        if (!readers_) return readInto(*database_, ownBuffer, i);
        try {
          readers_->With([&](SqliteReader& reader) { readInto(reader.connection, reader.buffer, i); });
        } catch (const SqliteError& error) {  // no reader could be opened
          StringRead read;
          read.failure = Failed(file_, "read", error);
          use(i, read);
        }
      },
      readers_ ? ReadersAtOnce : 1);
}

void PreferencesStore::SetStringWithNewStart(std::string_view key, std::string_view from, std::size_t replaced,
                                             std::string_view start) {
  auto source = entries_.find(from);
  if (source == entries_.end()) return;
  const Text* text = std::get_if<Text>(&source->second.value);
  const std::string& head = source->second.savedHead;
  if (text && !*text && replaced <= head.size() && start.size() <= HeadBytes) {
    Set(key, HeadOnBody{std::string(start) + head.substr(replaced), source->second.savedBody});
    return;
  }
  const Text whole = Resolve(source->second);
  if (!whole) return;
  std::string value;
  value.reserve(whole->size() - std::min(replaced, whole->size()) + start.size());
  value.append(start).append(*whole, std::min(replaced, whole->size()));
  SetString(key, std::move(value));
}

PreferencesStore::Entry* PreferencesStore::Find(std::string_view key) const {
  auto entry = entries_.find(key);
  if (entry == entries_.end() || std::holds_alternative<std::monostate>(entry->second.value)) return nullptr;
  return &entry->second;
}

std::shared_ptr<const std::string> PreferencesStore::GetSharedString(std::string_view key) const {
  auto entry = entries_.find(key);
  return entry == entries_.end() ? nullptr : Resolve(entry->second);
}

std::uint64_t PreferencesStore::NextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::uint64_t PreferencesStore::Revision(std::string_view key) const {
  const Entry* entry = Find(key);
  return entry ? entry->revision : 0;
}

void PreferencesStore::Remember(std::string_view key, std::optional<Value> stored) {
  auto known = stored_.find(key);
  if (known == stored_.end()) stored_.emplace(std::string(key), std::move(stored));
}

void PreferencesStore::Set(std::string_view key, Value value) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) {
    Remember(key, std::nullopt);
    entries_.emplace(std::string(key), Entry{std::move(value), 0, {}, {}});
    return;
  }
  Value& current = entry->second.value;
  const Text* has = std::get_if<Text>(&value);
  Text had = std::holds_alternative<Text>(current) ? std::get<Text>(current) : nullptr;
  // A saved value nobody holds is not read again just to compare.
  if (!had && has && std::holds_alternative<Text>(current)) had = entry->second.savedText.lock();
  if (has ? had && *had == **has : current == value) return;
  Remember(key, current);
  current = std::move(value);
  entry->second.revision = NextRevision();
}

void PreferencesStore::DeleteKey(std::string_view key) {
  Entry* entry = Find(key);
  if (!entry) return;
  // The entry stays, valueless, until the save: its saved body may serve a value moved to another key.
  Remember(key, entry->value);
  entry->value = std::monostate();
  entry->revision = NextRevision();
}

void PreferencesStore::DeleteAll() {
  for (auto& [key, entry] : entries_) {
    if (std::holds_alternative<std::monostate>(entry.value)) continue;
    Remember(key, entry.value);
    entry.value = std::monostate();
    entry.revision = NextRevision();
  }
  clearedAll_ = true;
}

std::size_t PreferencesStore::CountKeysWithPrefix(std::string_view prefix) const {
  std::size_t count = 0;
  for (auto entry = entries_.lower_bound(prefix);
       entry != entries_.end() && std::string_view(entry->first).starts_with(prefix); ++entry) {
    if (!std::holds_alternative<std::monostate>(entry->second.value)) ++count;
  }
  return count;
}

void PreferencesStore::Save() {
  if (stored_.empty() && !clearedAll_ && !readOnlyReason_) return;
  try {
    if (readOnlyReason_) {
      throw PreferencesException(
          "Cannot save preferences store '" + file_.string() + "': it is open read-only (" + *readOnlyReason_ + ")",
          PreferencesFailure::ReadOnly);
    }
    KeepSavedState(Guarded(file_, "save", [this] { return WriteChanges(); }));
  } catch (...) {
    DropChanges();
    throw;
  }
}

void PreferencesStore::DropChanges() {
  for (auto& [key, stored] : stored_) {
    if (stored) {
      Entry& entry = entries_.find(key)->second;
      entry.value = std::move(*stored);
      entry.revision = NextRevision();
    } else {
      entries_.erase(key);
    }
  }
  stored_.clear();
  clearedAll_ = false;
}

// Memory knows every body the file names, since only this store writes the file: of the bodies the
// changed keys named, those that no key names once the changes are written. Finding them so spares a
// scan of every body in the file.
std::set<std::int64_t> PreferencesStore::UnnamedBodies(const WrittenBodies& bodyOfKey) const {
  std::set<std::int64_t> unnamed;
  for (const auto& changed : stored_)
    if (const std::int64_t body = entries_.find(changed.first)->second.savedBody; body != 0) unnamed.insert(body);
  for (auto entry = entries_.begin(); entry != entries_.end() && !unnamed.empty(); ++entry) {
    const Value& value = entry->second.value;
    if (const HeadOnBody* moved = std::get_if<HeadOnBody>(&value)) {
      unnamed.erase(moved->body);
    } else if (const Text* text = std::get_if<Text>(&value)) {
      if (!*text) {
        unnamed.erase(entry->second.savedBody);
      } else if (const auto written = bodyOfKey.find(entry->first); written != bodyOfKey.end()) {
        unnamed.erase(written->second.id);
      }
    }
  }
  return unnamed;
}

PreferencesStore::WrittenBodies PreferencesStore::WriteChanges() {
  WrittenBodies bodyOfKey;
  // The saved bodies of the keys that change, those in memory: a new value that ends in one of them
  // names it, after a head of its own. A value moved from one key to another is held by whoever moved it.
  struct Reusable {
    WrittenBody written;
    std::string_view body;
  };
  std::vector<Text> held;
  std::vector<Reusable> reusable;
  for (const auto& [key, stored] : stored_) {
    const Entry& entry = entries_.find(key)->second;
    if (entry.savedBody == 0) continue;
    if (Text text = entry.savedText.lock()) {
      const std::size_t headBytes = entry.savedHead.size();
      reusable.push_back({{entry.savedBody, headBytes}, std::string_view(*text).substr(headBytes)});
      held.push_back(std::move(text));
    }
  }
  const auto bodyFor = [&](std::string_view text, SqliteStatement& insertBody) -> WrittenBody {
    for (const Reusable& candidate : reusable) {
      const std::size_t headBytes = candidate.written.headBytes;
      if (text.size() == headBytes + candidate.body.size() && text.substr(headBytes) == candidate.body)
        return candidate.written;
    }
    insertBody.BindBlob(1, text.substr(HeadBytes));
    insertBody.Run();
    return {database_->LastInsertRowId(), HeadBytes};
  };

  database_->Transaction([&] {
    if (clearedAll_) database_->Execute("DELETE FROM prefs");
    auto upsert = database_->Prepare(
        "INSERT INTO prefs (key, value, body) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value, body = excluded.body");
    auto erase = database_->Prepare("DELETE FROM prefs WHERE key = ?1");
    auto insertBody = database_->Prepare("INSERT INTO bodies (text) VALUES (?1)");
    bool bodiesMayBeUnnamed = clearedAll_;
    for (const auto& changed : stored_) {
      const std::string& key = changed.first;
      const Entry& entry = entries_.find(key)->second;
      bodiesMayBeUnnamed |= entry.savedBody != 0;
      if (std::holds_alternative<std::monostate>(entry.value)) {
        erase.BindText(1, key);
        erase.Run();
        continue;
      }
      upsert.BindText(1, key);
      upsert.BindNull(3);
      std::visit(
          [&](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int>) {
              upsert.BindInt(2, typed);
            } else if constexpr (std::is_same_v<T, float>) {
              upsert.BindDouble(2, typed);
            } else if constexpr (std::is_same_v<T, Text>) {
              if (IsLarge(*typed)) {
                const WrittenBody written = bodyFor(*typed, insertBody);
                upsert.BindBlob(2, std::string_view(*typed).substr(0, written.headBytes));
                upsert.BindInt(3, written.id);
                bodyOfKey[key] = written;
              } else {
                upsert.BindText(2, *typed);
              }
            } else if constexpr (std::is_same_v<T, HeadOnBody>) {
              upsert.BindBlob(2, typed.head);
              upsert.BindInt(3, typed.body);
              bodyOfKey[key] = {typed.body, typed.head.size()};
            }
          },
          entry.value);
      upsert.Run();
    }
    if (clearedAll_) {
      database_->Execute("DELETE FROM bodies WHERE id NOT IN (SELECT body FROM prefs WHERE body IS NOT NULL)");
    } else if (bodiesMayBeUnnamed) {
      auto eraseBody = database_->Prepare("DELETE FROM bodies WHERE id = ?1");
      for (const std::int64_t body : UnnamedBodies(bodyOfKey)) {
        eraseBody.BindInt(1, body);
        eraseBody.Run();
      }
    }
  });
  return bodyOfKey;
}

// After a committed save: what memory holds is what the file holds.
void PreferencesStore::KeepSavedState(const WrittenBodies& bodyOfKey) {
  for (const auto& [key, stored] : stored_) {
    auto entry = entries_.find(key);
    if (std::holds_alternative<std::monostate>(entry->second.value)) {
      entries_.erase(entry);
      continue;
    }
    const auto body = bodyOfKey.find(key);
    entry->second.savedBody = body == bodyOfKey.end() ? 0 : body->second.id;
    entry->second.savedText.reset();
    if (entry->second.savedBody != 0) {
      // Kept from now on by its body, and in memory only while someone holds it.
      Value& value = entry->second.value;
      if (const Text* text = std::get_if<Text>(&value)) {
        entry->second.savedHead = (*text)->substr(0, body->second.headBytes);
        entry->second.savedText = *text;
      } else if (HeadOnBody* moved = std::get_if<HeadOnBody>(&value)) {
        entry->second.savedHead = std::move(moved->head);
      }
      value = Text();
    } else {
      entry->second.savedHead.clear();
    }
  }
  stored_.clear();
  clearedAll_ = false;
}

std::vector<PreferenceEntry> PreferencesStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(entries_.size());
  for (auto& item : entries_) {
    const std::string& key = item.first;
    Entry& entry = item.second;
    std::visit(
        [&](const auto& typed) {
          using T = std::decay_t<decltype(typed)>;
          if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, HeadOnBody>)
            entries.push_back({key, *Resolve(entry)});
          else if constexpr (!std::is_same_v<T, std::monostate>)
            entries.push_back({key, typed});
        },
        entry.value);
  }
  return entries;
}

}  // namespace Engine
