#include "platform/engine/preferences/preferences_store.h"

#include <sqlite3.h>

#include <limits>
#include <type_traits>

namespace Engine {
namespace {

// Long enough to ride out another process briefly holding the write lock (a `--dump-prefs`
// reader never does in WAL mode), short enough not to freeze the interface for long.
constexpr int BusyTimeoutMilliseconds = 2000;

template <typename Action>
auto Guarded(const std::filesystem::path& file, std::string_view doing, Action&& action) {
  try {
    return action();
  } catch (const SqliteError& error) {
    throw PreferencesException("Cannot " + std::string(doing) + " preferences store '" + file.string() +
                               "': " + error.what());
  }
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
  throw SqliteError("the entry '" + key + "' holds a value that is not an int, float or string");
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file)
    : file_(std::move(file)), database_(Guarded(file_, "open", [this] { return SqliteDatabase(file_); })) {
  Guarded(file_, "open", [this] {
    ConfigureConnection();
    Load();
  });
}

void PreferencesStore::ConfigureConnection() {
  database_.SetBusyTimeout(BusyTimeoutMilliseconds);
  {
    auto journal = database_.Prepare("PRAGMA journal_mode = WAL");
    if (!journal.Step() || journal.ColumnText(0) != "wal") throw SqliteError("write-ahead logging is unavailable");
  }
  // Every completed Save survives a power cut as well as a process kill; the price is one
  // flush of the log per Save, and saves are few and user-driven.
  database_.Execute("PRAGMA synchronous = FULL");
  database_.Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)");
}

void PreferencesStore::Load() {
  auto rows = database_.Prepare("SELECT key, value FROM prefs");
  while (rows.Step()) {
    std::string key = rows.ColumnText(0);
    PreferenceValue value = ReadValue(rows, 1, key);
    entries_.emplace(std::move(key), std::move(value));
  }
}

void PreferencesStore::Set(std::string_view key, PreferenceValue value) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else if (entry->second == value) {
    return;
  } else {
    entry->second = std::move(value);
  }
  changedKeys_.emplace(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
  auto entry = entries_.find(key);
  if (entry == entries_.end()) return;
  entries_.erase(entry);
  changedKeys_.emplace(key);
}

void PreferencesStore::DeleteAll() {
  entries_.clear();
  changedKeys_.clear();
  clearedAll_ = true;
}

void PreferencesStore::Save() {
  if (changedKeys_.empty() && !clearedAll_) return;
  Guarded(file_, "save", [this] { WriteChanges(); });
  changedKeys_.clear();
  clearedAll_ = false;
}

void PreferencesStore::WriteChanges() {
  database_.Transaction([this] {
    if (clearedAll_) database_.Execute("DELETE FROM prefs");
    auto upsert = database_.Prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    auto erase = database_.Prepare("DELETE FROM prefs WHERE key = ?1");
    for (const auto& key : changedKeys_) {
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
