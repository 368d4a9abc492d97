#include "platform/engine/preferences/preferences_store.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/engine/system/utf8.h"

namespace Engine {
namespace {

// Long enough to ride out another process briefly holding the write lock (a `--dump-prefs`
// reader never does in WAL mode), short enough not to freeze the interface for long.
constexpr int BusyTimeoutMilliseconds = 2000;

// The layouts of the file, by its user_version: 0 kept every value whole in its key's row, 1 added the
// table of bodies (LargeValues), 2 keeps each body's length in its key's row as well, so that opening
// reads no body, and keeps the rows in the order of their keys, which is the order the store holds them in.
constexpr int SchemaVersion = 2;
// PRAGMA auto_vacuum's answer for a file that keeps its free pages until they are asked for.
constexpr int IncrementalVacuum = 2;

using Text = std::shared_ptr<const std::string>;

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

// The value's SQLite storage class is its type: INTEGER an int, REAL a float, TEXT a string. Anything
// else is no value the store wrote: nothing, with why in reason.
std::optional<PreferenceValue> ReadValue(const SqliteStatement& row, int column, std::string& reason) {
  switch (row.ColumnType(column)) {
    case SQLITE_INTEGER: {
      std::int64_t value = row.ColumnInt(column);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        return static_cast<int>(value);
      }
      reason = "an integer beyond 32 bits";
      return std::nullopt;
    }
    case SQLITE_FLOAT:
      return static_cast<float>(row.ColumnDouble(column));
    case SQLITE_NULL:  // SQLite stores a NaN as NULL, and nothing else is ever written as NULL.
      return std::numeric_limits<float>::quiet_NaN();
    case SQLITE_TEXT:
      return row.ColumnText(column);
  }
  reason = "a BLOB, which the store never writes as a value";
  return std::nullopt;
}

std::string NewerLayout(std::int64_t version) {
  return "it was made by a newer version of Tabula (layout " + std::to_string(version) + ")";
}

// Rounded up, so that a needed room is never said to be less than it is.
std::string Megabytes(std::uintmax_t bytes) { return std::to_string((bytes + 999'999) / 1'000'000); }

std::optional<std::uintmax_t> SystemFreeBytes(const std::filesystem::path& folder) {
  struct statvfs info {};
  if (statvfs(folder.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
}

PreferencesStore::FreeBytesOf& FreeBytesSource() {
  static PreferencesStore::FreeBytesOf source = &SystemFreeBytes;
  return source;
}

// The first layout kept every value whole in its key's row. Bodies take the rows' ids.
constexpr const char* MigrateFromWholeValues = R"(
  CREATE TABLE bodies (id INTEGER PRIMARY KEY, text BLOB NOT NULL);
  CREATE TABLE prefs_next (key TEXT PRIMARY KEY NOT NULL, value, body INTEGER, body_size INTEGER) WITHOUT ROWID;
  INSERT INTO bodies (id, text)
    SELECT rowid, substr(CAST(value AS BLOB), 65) FROM prefs
    WHERE typeof(value) = 'text' AND length(CAST(value AS BLOB)) > 1024;
  INSERT INTO prefs_next (key, value, body, body_size)
    SELECT key,
           CASE WHEN large THEN substr(CAST(value AS BLOB), 1, 64) ELSE value END,
           CASE WHEN large THEN rowid END,
           CASE WHEN large THEN length(CAST(value AS BLOB)) - 64 END
    FROM (SELECT rowid, key, value,
                 typeof(value) = 'text' AND length(CAST(value AS BLOB)) > 1024 AS large FROM prefs);
  DROP TABLE prefs;
  ALTER TABLE prefs_next RENAME TO prefs;
  PRAGMA user_version = 2;
)";

// Reads each body's length once, from the page where its row starts.
constexpr const char* AddBodySizes = R"(
  CREATE TABLE prefs_next (key TEXT PRIMARY KEY NOT NULL, value, body INTEGER, body_size INTEGER) WITHOUT ROWID;
  INSERT INTO prefs_next (key, value, body, body_size)
    SELECT key, value, body, (SELECT length(text) FROM bodies WHERE bodies.id = prefs.body) FROM prefs;
  DROP TABLE prefs;
  ALTER TABLE prefs_next RENAME TO prefs;
  PRAGMA user_version = 2;
)";

constexpr const char* CreateTables = R"(
  CREATE TABLE bodies (id INTEGER PRIMARY KEY, text BLOB NOT NULL);
  CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, body INTEGER, body_size INTEGER) WITHOUT ROWID;
  PRAGMA user_version = 2;
)";

static_assert(LargeValues::LargeBytes == 1024 && LargeValues::HeadBytes == 64 && SchemaVersion == 2,
              "the SQL above spells these out");

std::int64_t Pragma(SqliteDatabase& database, const char* sql) {
  auto query = database.Prepare(sql);
  query.Step();
  const auto value = query.ColumnInt(0);
  query.Run();
  return value;
}

std::int64_t UserVersion(SqliteDatabase& database) { return Pragma(database, "PRAGMA user_version"); }

// A hash of 64 bits fed words and byte strings, each string with its length, so that no two sequences
// of them run together.
class Digest {
 public:
  void Add(std::uint64_t word) { state_ = Mix(state_ ^ word) + 0x9E3779B97F4A7C15ull; }
  void Add(std::string_view bytes) {
    Add(static_cast<std::uint64_t>(bytes.size()));
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + at, 8);
      Add(word);
    }
    std::uint64_t last = 0;
    if (at < bytes.size()) std::memcpy(&last, bytes.data() + at, bytes.size() - at);
    Add(last);
  }
  std::uint64_t Value() const { return Mix(state_); }

 private:
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
  }
  std::uint64_t state_ = 0x243F6A8885A308D3ull;
};

[[noreturn]] void StoreBroken(const std::string& what) { throw std::logic_error("preferences store: " + what); }

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file, Access access) : file_(std::move(file)) {
  if (access == Access::ReadOnly) {
    Guarded(file_, "open", [this] { OpenForReading(); });
    readOnlyReason_ = "it was opened for reading only";
    Checked();
    return;
  }
  std::optional<std::string> readOnly;
  try {
    readOnly = Open(SqliteDatabase::Mode::ReadWrite);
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
  if (readOnly) {
    Guarded(file_, "open", [this] { OpenForReading(); });
    readOnlyReason_ = *readOnly;
    Log::Warning("Preferences store '" + file_.string() + "' is open read-only, nothing can be saved: " + *readOnly);
  }
  Checked();
}

PreferencesStore::FreeBytesOf PreferencesStore::SetFreeBytesOf(FreeBytesOf freeBytesOf) {
  return std::exchange(FreeBytesSource(), freeBytesOf ? freeBytesOf : &SystemFreeBytes);
}

std::optional<std::string> PreferencesStore::Open(SqliteDatabase::Mode mode) {
  firstLayout_ = false;
  changes_.Clear();
  large_.Clear();
  unreadable_.clear();
  replacedUnreadable_.clear();
  database_.reset();
  database_.emplace(file_, mode);
  if (mode == SqliteDatabase::Mode::ReadWrite) {
    if (auto readOnly = ConfigureConnection()) return readOnly;
    mayHaveFreePages_ = true;
  } else {
    database_->SetBusyTimeout(BusyTimeoutMilliseconds);
    // A newer layout without the table is not an empty store: it has to read as this layout's.
    if (!HasTable() && UserVersion(*database_) <= SchemaVersion) return std::nullopt;
  }
  Load();
  return std::nullopt;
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
  database_.reset();
  throw *failure;
}

std::optional<std::string> PreferencesStore::ConfigureConnection() {
  database_->SetBusyTimeout(BusyTimeoutMilliseconds);
  // Settled before the first write: a file of a newer layout is never written, and one the folder
  // has no room to bring up is better shown than left half done on a full disk.
  const auto version = UserVersion(*database_);
  if (version > SchemaVersion) return NewerLayout(version);
  const bool bringsUp = version < SchemaVersion && HasTable();
  if (bringsUp) {
    if (auto missing = MissingRoomToBringUp()) return missing;
  }
  // Large pages: a body of half a megabyte is a chain of eight pages rather than of a hundred and
  // twenty. Free pages stay in the file until ReclaimSpace gives them back, a few at a time, and the
  // pointer map that this keeps lets SQLite pass over a body's first pages without reading them. Both
  // take effect only in a new file, before anything is written to it.
  database_->Execute("PRAGMA page_size = 65536");
  // Setting the mode a file has already is a write.
  const bool incremental = Pragma(*database_, "PRAGMA auto_vacuum") == IncrementalVacuum;
  if (!incremental) database_->Execute("PRAGMA auto_vacuum = INCREMENTAL");
  {
    auto journal = database_->Prepare("PRAGMA journal_mode = WAL");
    if (!journal.Step() || journal.ColumnText(0) != "wal") {
      throw SqliteError(SQLITE_ERROR, "write-ahead logging is unavailable");
    }
  }
  // Every completed Save survives a power cut as well as a process kill; the price is one
  // flush of the log per Save, and saves are few and user-driven.
  database_->Execute("PRAGMA synchronous = FULL");

  if (version != SchemaVersion) {
    // Checked again inside the write lock: another process may have brought the file up meanwhile.
    database_->Transaction([&] {
      const auto now = UserVersion(*database_);
      if (now == 1) database_->Execute(AddBodySizes);
      if (now == 0) database_->Execute(HasTable() ? MigrateFromWholeValues : CreateTables);
    });
  }
  if (!incremental && Pragma(*database_, "PRAGMA auto_vacuum") != IncrementalVacuum) {
    Compact();
  } else if (bringsUp) {
    // The bringing up rewrote the table of keys through the log, which would keep that size beside the file.
    try {
      database_->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const SqliteError& error) {
      Log::Warning("Preferences store '" + file_.string() + "' keeps the log of its bringing up: " + error.what());
    }
  }
  return std::nullopt;
}

std::optional<std::string> PreferencesStore::MissingRoomToBringUp() const {
  std::error_code error;
  std::uintmax_t bytes = std::filesystem::file_size(file_, error);
  if (error) return std::nullopt;
  auto log = file_;
  log += "-wal";
  if (const std::uintmax_t logBytes = std::filesystem::file_size(log, error); !error) bytes += logBytes;
  // At its peak it holds the old file, the log of the change and the rebuilt copy at once.
  const std::uintmax_t needed = 3 * bytes;
  const auto folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  const std::optional<std::uintmax_t> free = FreeBytesSource()(folder);
  if (!free || *free >= needed) return std::nullopt;
  return "bringing it up to this version of Tabula needs about " + Megabytes(needed) + " MB free beside it, and " +
         std::to_string(*free / 1'000'000) + " MB are free";
}

// A file made before free pages were given back gets the pointer map only by being rebuilt, which also
// leaves it no free page: a migrated file is as large as its data. The rebuild is a transaction of its
// own after the migration's; a kill before it commits leaves the file migrated, and the next opening
// rebuilds it. A rebuild that fails costs only room, so the store opens all the same.
void PreferencesStore::Compact() {
  try {
    database_->Execute("PRAGMA auto_vacuum = INCREMENTAL");
    database_->Execute("VACUUM");
    // The rebuild went through the log, which would otherwise keep the file's whole size beside it.
    database_->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const SqliteError& error) {
    Log::Warning("Preferences store '" + file_.string() + "' keeps the room of deleted values: " + error.what());
  }
}

// A file that never held a store, an empty one for instance, reads as an empty store.
bool PreferencesStore::HasTable() {
  auto table = database_->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  const bool found = table.Step();
  if (found) table.Run();
  return found;
}

// A file opened for reading may have an earlier layout: the first with no bodies, the next with no
// lengths of bodies in the keys' rows, which come from the rows of the bodies instead. One of a newer
// layout is read as this one.
void PreferencesStore::Load() {
  const auto version = UserVersion(*database_);
  firstLayout_ = version == 0;
  const auto load = [&] {
    auto rows = database_->Prepare(
        version == 0 ? "SELECT key, value FROM prefs ORDER BY key"
        : version == 1
            ? "SELECT key, value, body, length(bodies.text) FROM prefs LEFT JOIN bodies ON bodies.id = body ORDER BY key"
            : "SELECT key, value, body, body_size FROM prefs ORDER BY key");
    std::string reason;
    while (rows.Step()) {
      std::string key = rows.ColumnText(0);
      // Few calls a row, since a store may have thousands: a row of NULL reads as 0, which names no body.
      if (const std::int64_t body = version > 0 ? rows.ColumnInt(2) : 0; body != 0) {
        // Every body is the rest of a string longer than LargeBytes after a head of HeadBytes.
        const std::int64_t bodySize = rows.ColumnInt(3);
        if (bodySize <= static_cast<std::int64_t>(LargeValues::LargeBytes - LargeValues::HeadBytes)) {
          LoadUnreadable(std::move(key), "a long string whose body the file does not hold");
          continue;
        }
        StoredString value{std::string(rows.ColumnBytes(1)), body, static_cast<std::size_t>(bodySize)};
        if (!IsUtf8(key)) Log::Warning(NotUtf8(key));
        large_.Load(value);
        changes_.Load(std::move(key), std::move(value));
        continue;
      }
      std::optional<PreferenceValue> read = ReadValue(rows, 1, reason);
      if (!read) {
        LoadUnreadable(std::move(key), reason);
        continue;
      }
      const std::string* text = std::get_if<std::string>(&*read);
      if (!IsUtf8(key) || (text && !IsUtf8(*text))) Log::Warning(NotUtf8(key));
      std::visit(
          [&](auto&& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, std::string>)
              changes_.Load(std::move(key), std::make_shared<const std::string>(std::move(typed)));
            else
              changes_.Load(std::move(key), typed);
          },
          std::move(*read));
    }
  };
  if (version <= SchemaVersion) {
    load();
  } else {
    try {
      load();
    } catch (const SqliteError& error) {
      throw SqliteError(error.Code(), NewerLayout(version) + ", whose tables this one cannot read: " + error.what());
    }
  }
  large_.FinishLoading();
}

// Such keys and texts are kept as the bytes they are: the store gives back what it was given.
std::string PreferencesStore::NotUtf8(std::string_view key) const {
  return "Preferences store '" + file_.string() + "': the key '" + WithInvalidUtf8Replaced(key) +
         (IsUtf8(key) ? "' holds text that is not UTF-8" : "' is not UTF-8") + "; it is kept as it is";
}

void PreferencesStore::LoadUnreadable(std::string key, std::string reason) {
  Log::Warning("Preferences store '" + file_.string() + "': the key '" + WithInvalidUtf8Replaced(key) +
               "' cannot be read (" + reason + "); it reads as absent until it is set again");
  unreadable_.insert_or_assign(std::move(key), std::move(reason));
}

void PreferencesStore::Replacing(std::string_view key) {
  if (const auto found = unreadable_.find(key); found != unreadable_.end())
    replacedUnreadable_.insert(unreadable_.extract(found));
}

std::vector<UnreadableEntry> PreferencesStore::UnreadableEntries() const {
  std::vector<UnreadableEntry> entries;
  for (const auto& [key, reason] : unreadable_) entries.push_back({key, reason});
  return entries;
}

PreferencesStore::Text PreferencesStore::Resolve(const HeldValue& value) const {
  if (const Text* text = std::get_if<Text>(&value)) return *text;
  if (const StoredString* stored = std::get_if<StoredString>(&value))
    return Guarded(file_, "read", [&] { return large_.Read(*database_, *stored); });
  return nullptr;
}

void PreferencesStore::SetStringWithNewStart(std::string_view key, std::string_view from, std::size_t replaced,
                                             std::string_view start) {
  const PendingChanges::Entry* source = changes_.Find(from);
  if (!source) return;
  // The new value names the same body after a head of its own, whether from's value is saved or was
  // itself moved so since.
  const StoredString* stored = std::get_if<StoredString>(&source->value);
  if (stored && replaced <= stored->head.size() && start.size() <= LargeValues::HeadBytes) {
    StoredString moved{std::string(start) + stored->head.substr(replaced), stored->body, stored->bodySize};
    return Set(key, std::move(moved));
  }
  const Text whole = Resolve(source->value);
  if (!whole) return;
  std::string value;
  value.reserve(whole->size() - std::min(replaced, whole->size()) + start.size());
  value.append(start).append(*whole, std::min(replaced, whole->size()));
  SetString(key, std::move(value));
}

std::shared_ptr<const std::string> PreferencesStore::GetSharedString(std::string_view key) const {
  const PendingChanges::Entry* entry = changes_.Find(key);
  return entry ? Resolve(entry->value) : nullptr;
}

std::optional<std::size_t> PreferencesStore::StringSize(std::string_view key) const {
  const PendingChanges::Entry* entry = changes_.Find(key);
  if (!entry) return std::nullopt;
  if (const Text* text = std::get_if<Text>(&entry->value)) return (*text)->size();
  if (const StoredString* stored = std::get_if<StoredString>(&entry->value)) return stored->Size();
  return std::nullopt;
}

std::string PreferencesStore::ReadStringPart(std::string_view key, std::size_t offset, std::size_t length) const {
  const PendingChanges::Entry* entry = changes_.Find(key);
  if (!entry) return {};
  if (const Text* text = std::get_if<Text>(&entry->value))
    return offset < (*text)->size() ? (*text)->substr(offset, length) : std::string();
  if (const StoredString* stored = std::get_if<StoredString>(&entry->value))
    return Guarded(file_, "read", [&] { return large_.ReadRange(*database_, *stored, offset, length); });
  return {};
}

std::uint64_t PreferencesStore::ContentDigest() const {
  Digest digest;
  for (const auto& [key, entry] : changes_.Current()) {
    digest.Add(key);
    std::visit(
        [&](const auto& typed) {
          using T = std::decay_t<decltype(typed)>;
          if constexpr (std::is_same_v<T, int>) {
            digest.Add(1);
            digest.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(typed)));
          } else if constexpr (std::is_same_v<T, float>) {
            digest.Add(2);
            digest.Add(std::bit_cast<std::uint32_t>(typed));
          } else if constexpr (std::is_same_v<T, Text>) {
            digest.Add(3);
            digest.Add(*typed);
          } else {
            digest.Add(4);
            digest.Add(typed.head);
            digest.Add(static_cast<std::uint64_t>(typed.body));
            digest.Add(typed.bodySize);
          }
        },
        entry.value);
  }
  for (const auto& [key, reason] : unreadable_) {
    digest.Add(key);
    digest.Add(5);
    digest.Add(reason);
  }
  return digest.Value();
}

std::uint64_t PreferencesStore::Revision(std::string_view key) const {
  const PendingChanges::Entry* entry = changes_.Find(key);
  return entry ? entry->revision : 0;
}

bool PreferencesStore::Holds(const PendingChanges::Entry& entry, const HeldValue& value) const {
  const Text* has = std::get_if<Text>(&value);
  if (!has) return entry.value == value;
  Text had;
  if (const Text* text = std::get_if<Text>(&entry.value)) had = *text;
  if (const StoredString* stored = std::get_if<StoredString>(&entry.value)) had = large_.Held(*stored);
  return had && *had == **has;
}

void PreferencesStore::Set(std::string_view key, HeldValue value) {
  Replacing(key);
  if (const PendingChanges::Entry* entry = changes_.Find(key); entry && Holds(*entry, value)) return;
  changes_.Set(key, std::move(value));
  Checked();
}

void PreferencesStore::DeleteKey(std::string_view key) {
  Replacing(key);
  changes_.Delete(key);
  Checked();
}

void PreferencesStore::DeleteAll() {
  replacedUnreadable_.merge(unreadable_);
  changes_.DeleteAll();
  Checked();
}

std::size_t PreferencesStore::CountKeysWithPrefix(std::string_view prefix) const {
  return changes_.CountWithPrefix(prefix);
}

void PreferencesStore::Save() {
  if (!changes_.HasChanges() && replacedUnreadable_.empty() && !readOnlyReason_) return;
  try {
    if (readOnlyReason_) {
      throw PreferencesException(
          "Cannot save preferences store '" + file_.string() + "': it is open read-only (" + *readOnlyReason_ + ")",
          PreferencesFailure::ReadOnly);
    }
    std::map<std::string_view, StoredString> kept;
    Guarded(file_, "save", [&] { database_->Transaction([&] { kept = WriteChanges(); }); });
    large_.Commit();
    changes_.Commit(kept);
    replacedUnreadable_.clear();
    mayHaveFreePages_ = true;
  } catch (...) {
    large_.Abandon();
    changes_.Drop();
    unreadable_.merge(replacedUnreadable_);
    Checked();
    throw;
  }
  Checked();
}

// Inside the saving transaction. Answers the stored form of each long string it wrote.
std::map<std::string_view, StoredString> PreferencesStore::WriteChanges() {
  std::map<std::string_view, StoredString> kept;
  if (changes_.ClearedAll()) database_->Execute("DELETE FROM prefs");
  auto upsert = database_->Prepare(
      "INSERT INTO prefs (key, value, body, body_size) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value, body = excluded.body, body_size = excluded.body_size");
  auto erase = database_->Prepare("DELETE FROM prefs WHERE key = ?1");
  // The journal takes these keys for absent from the file: their rows go first, whatever comes after.
  for (const auto& [key, reason] : replacedUnreadable_) {
    erase.BindText(1, key);
    erase.Run();
  }
  // The saved bodies of the keys that change: a new value that ends in one of them names it, after a
  // head of its own, when someone holds it.
  std::vector<StoredString> reusable;
  changes_.ForEachChange([&](const std::string&, const HeldValue*, const HeldValue* saved) {
    if (const StoredString* stored = saved ? std::get_if<StoredString>(saved) : nullptr) reusable.push_back(*stored);
  });
  changes_.ForEachChange([&](const std::string& key, const HeldValue* now, const HeldValue*) {
    if (!now) {
      erase.BindText(1, key);
      erase.Run();
      return;
    }
    upsert.BindText(1, key);
    upsert.BindNull(3);
    upsert.BindNull(4);
    const auto bindStored = [&](const StoredString& stored) {
      upsert.BindBlob(2, stored.head);
      upsert.BindInt(3, stored.body);
      upsert.BindInt(4, static_cast<std::int64_t>(stored.bodySize));
    };
    std::visit(
        [&](const auto& typed) {
          using T = std::decay_t<decltype(typed)>;
          if constexpr (std::is_same_v<T, int>) {
            upsert.BindInt(2, typed);
          } else if constexpr (std::is_same_v<T, float>) {
            upsert.BindDouble(2, typed);
          } else if constexpr (std::is_same_v<T, Text>) {
            if (LargeValues::IsLarge(*typed))
              bindStored(kept.insert_or_assign(key, large_.Write(*database_, typed, reusable)).first->second);
            else
              upsert.BindText(2, *typed);
          } else {
            bindStored(typed);
          }
        },
        *now);
    upsert.Run();
  });
  if (!reusable.empty()) {
    // Memory knows every body the file names, since only this store writes the file: finding the
    // unnamed ones so spares reading the table of bodies.
    std::set<std::int64_t> named;
    for (const auto& [key, entry] : changes_.Current()) {
      if (const StoredString* stored = std::get_if<StoredString>(&entry.value)) named.insert(stored->body);
    }
    for (const auto& written : kept) named.insert(written.second.body);
    large_.Collect(*database_, named);
  }
  return kept;
}

bool PreferencesStore::ReclaimSpace(std::size_t maxBytes) {
  if (readOnlyReason_ || !mayHaveFreePages_) return false;
  const bool remain = Guarded(file_, "reclaim the free room of", [&] {
    if (Pragma(*database_, "PRAGMA freelist_count") == 0) return false;
    // A file brought up from the first layout keeps its small pages.
    const auto pageBytes = static_cast<std::size_t>(std::max<std::int64_t>(1, Pragma(*database_, "PRAGMA page_size")));
    const std::size_t pages = std::max<std::size_t>(1, maxBytes / pageBytes);
    // Moving free pages loses nothing if a power cut undoes it, so it waits for no flush of the disk;
    // the next save's flush takes it along.
    database_->Execute("PRAGMA synchronous = NORMAL");
    try {
      database_->Prepare("PRAGMA incremental_vacuum(" + std::to_string(pages) + ")").Run();
    } catch (const SqliteError&) {
      database_->Execute("PRAGMA synchronous = FULL");
      throw;
    }
    database_->Execute("PRAGMA synchronous = FULL");
    if (Pragma(*database_, "PRAGMA freelist_count") > 0) return true;
    // The file is cut to its new end when the log is copied into it; a passive copy never waits
    // for a reader, and the next one finishes what it leaves.
    database_->Execute("PRAGMA wal_checkpoint(PASSIVE)");
    return false;
  });
  mayHaveFreePages_ = remain;
  Checked();
  return remain;
}

std::vector<PreferenceEntry> PreferencesStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(changes_.Current().size());
  // Not structured bindings: clang's lambdas cannot capture them.
  for (const auto& item : changes_.Current()) {
    const auto& key = item.first;
    const auto& entry = item.second;
    std::visit(
        [&](const auto& typed) {
          using T = std::decay_t<decltype(typed)>;
          if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>)
            entries.push_back({key, typed});
          else
            entries.push_back({key, *Resolve(entry.value)});
        },
        entry.value);
  }
  return entries;
}

void PreferencesStore::Checked() const {
#ifndef NDEBUG
  CheckInvariants();
#endif
}

void PreferencesStore::CheckInvariants() const {
  changes_.CheckInvariants();
  large_.CheckInvariants();
  std::set<std::int64_t> named;
  const auto checkStored = [&](const std::string& key, const StoredString& stored) {
    const std::optional<std::size_t> size = large_.BodySize(stored.body);
    if (!size)
      StoreBroken("the key '" + key + "' names the body " + std::to_string(stored.body) + ", which is not saved");
    if (*size != stored.bodySize)
      StoreBroken("the key '" + key + "' gives the body " + std::to_string(stored.body) + " another length");
  };
  for (const auto& [key, entry] : changes_.Current())
    if (const StoredString* stored = std::get_if<StoredString>(&entry.value)) checkStored(key, *stored);
  changes_.ForEachSaved([&](const std::string& key, const HeldValue& value) {
    if (const StoredString* stored = std::get_if<StoredString>(&value)) {
      checkStored(key, *stored);
      named.insert(stored->body);
    } else if (const Text* text = std::get_if<Text>(&value); text && LargeValues::IsLarge(**text) && !firstLayout_) {
      StoreBroken("the file holds the long string of '" + key + "' whole in its row");
    }
  });
  for (const LargeValues::Body& body : large_.Bodies())
    if (!named.contains(body.id)) StoreBroken("the body " + std::to_string(body.id) + " is saved but unnamed");
  for (const auto& [key, reason] : unreadable_) {
    if (changes_.Find(key)) StoreBroken("the unreadable key '" + key + "' holds a value");
    if (replacedUnreadable_.contains(key)) StoreBroken("the unreadable key '" + key + "' is replaced as well");
  }
}

}  // namespace Engine
