#include "platform/engine/preferences/preferences_store.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <type_traits>

#include "platform/engine/system/log.h"

namespace Engine {
namespace {

// Long enough to ride out another process briefly holding the write lock (a `--dump-prefs`
// reader never does in WAL mode), short enough not to freeze the interface for long.
constexpr int BusyTimeoutMilliseconds = 2000;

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

void Bind(SqliteStatement& statement, int index, const PreferenceValue& value) {
  std::visit(
      [&](const auto& typed) {
        using T = std::decay_t<decltype(typed)>;
        if constexpr (std::is_same_v<T, int>) {
          statement.BindInt(index, typed);
        } else if constexpr (std::is_same_v<T, float>) {
          statement.BindDouble(index, typed);
        } else {
          statement.BindText(index, typed);
        }
      },
      value);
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
  database_.reset();
  database_.emplace(file_, mode);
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
  database_.reset();
  throw *failure;
}

void PreferencesStore::ConfigureConnection() {
  database_->SetBusyTimeout(BusyTimeoutMilliseconds);
  {
    auto journal = database_->Prepare("PRAGMA journal_mode = WAL");
    if (!journal.Step() || journal.ColumnText(0) != "wal") {
      throw SqliteError(SQLITE_ERROR, "write-ahead logging is unavailable");
    }
  }
  // Every completed Save survives a power cut as well as a process kill; the price is one
  // flush of the log per Save, and saves are few and user-driven.
  database_->Execute("PRAGMA synchronous = FULL");
  database_->Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)");
}

// A file that never held a store, an empty one for instance, reads as an empty store.
bool PreferencesStore::HasTable() {
  auto table = database_->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  const bool found = table.Step();
  if (found) table.Run();
  return found;
}

void PreferencesStore::Load() {
  auto rows = database_->Prepare("SELECT key, value FROM prefs");
  while (rows.Step()) {
    std::string key = rows.ColumnText(0);
    PreferenceValue value = ReadValue(rows, 1, key);
    entries_.emplace(std::move(key), std::move(value));
  }
}

void PreferencesStore::Remember(std::string_view key, std::optional<PreferenceValue> stored) {
  auto known = stored_.find(key);
  if (known == stored_.end()) stored_.emplace(std::string(key), std::move(stored));
}

void PreferencesStore::Set(std::string_view key, PreferenceValue value) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) {
    Remember(key, std::nullopt);
    entries_.emplace(std::string(key), std::move(value));
  } else if (entry->second != value) {
    Remember(key, std::move(entry->second));
    entry->second = std::move(value);
  }
}

void PreferencesStore::DeleteKey(std::string_view key) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return;
  Remember(key, std::move(entry->second));
  entries_.erase(entry);
}

void PreferencesStore::DeleteAll() {
  for (auto& [key, value] : entries_) Remember(key, std::move(value));
  entries_.clear();
  clearedAll_ = true;
}

std::size_t PreferencesStore::CountKeysWithPrefix(std::string_view prefix) const {
  std::size_t count = 0;
  for (auto entry = entries_.lower_bound(prefix);
       entry != entries_.end() && std::string_view(entry->first).starts_with(prefix); ++entry) {
    ++count;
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
    Guarded(file_, "save", [this] { WriteChanges(); });
  } catch (...) {
    DropChanges();
    throw;
  }
  stored_.clear();
  clearedAll_ = false;
}

void PreferencesStore::DropChanges() {
  for (auto& [key, stored] : stored_) {
    if (stored)
      entries_.insert_or_assign(key, std::move(*stored));
    else
      entries_.erase(key);
  }
  stored_.clear();
  clearedAll_ = false;
}

void PreferencesStore::WriteChanges() {
  database_->Transaction([this] {
    if (clearedAll_) database_->Execute("DELETE FROM prefs");
    auto upsert = database_->Prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    auto erase = database_->Prepare("DELETE FROM prefs WHERE key = ?1");
    for (const auto& [key, stored] : stored_) {
      auto entry = entries_.find(key);
      if (entry == entries_.end()) {
        erase.BindText(1, key);
        erase.Run();
      } else {
        upsert.BindText(1, key);
        Bind(upsert, 2, entry->second);
        upsert.Run();
      }
    }
  });
}

std::vector<PreferenceEntry> PreferencesStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(entries_.size());
  for (const auto& [key, value] : entries_) entries.push_back({key, value});
  return entries;
}

}  // namespace Engine
