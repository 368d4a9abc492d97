#include "platform/engine/preferences/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {
namespace {

// SQLite's text plus its extended code, which tells apart e.g. a failed write from a failed sync.
std::string Reason(sqlite3* db) {
  return std::string(sqlite3_errmsg(db)) + " (SQLite error " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// SQLite quietly opens a write-protected file read-only, and a file it cannot create it reports
// only as "unable to open database file". Opening the file ourselves first names the real
// reason (permission denied, read-only file system, not a directory, ...).
void EnsureWritable(const std::filesystem::path& file) {
  int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) throw SqliteError(std::generic_category().message(errno));
  ::close(descriptor);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
    throw SqliteError(Reason(db_));
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::BindInt(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) throw SqliteError(Reason(db_));
}

void SqliteStatement::BindDouble(int index, double value) {
  if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) throw SqliteError(Reason(db_));
}

void SqliteStatement::BindText(int index, std::string_view value) {
  if (sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    throw SqliteError(Reason(db_));
  }
}

bool SqliteStatement::Step() {
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  std::string reason = result == SQLITE_DONE ? std::string() : Reason(db_);
  sqlite3_reset(statement_);
  if (result != SQLITE_DONE) throw SqliteError(reason);
  return false;
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  EnsureWritable(file);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::string reason = db_ ? Reason(db_) : "out of memory";
    sqlite3_close_v2(db_);
    throw SqliteError(reason);
  }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw SqliteError(Reason(db_));
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

void SqliteDatabase::RollBack() noexcept {
  // A failed COMMIT may already have rolled the transaction back on its own.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace Engine
