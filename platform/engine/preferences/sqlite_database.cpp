#include "platform/engine/preferences/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace Engine {
namespace {

// SQLite's text plus its extended code, which tells apart e.g. a failed write from a failed sync.
SqliteError Failure(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  return SqliteError(code, std::string(sqlite3_errmsg(db)) + " (SQLite error " + std::to_string(code) + ")");
}

// The SQLite code that stands for what the system said when a file could not be opened.
int CodeOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return SQLITE_FULL;
    case EROFS:
    case EACCES:
    case EPERM:
      return SQLITE_READONLY;
    case EIO:
      return SQLITE_IOERR;
    default:
      return SQLITE_CANTOPEN;
  }
}

// SQLite quietly opens a write-protected file read-only, and a file it cannot create it reports
// only as "unable to open database file". Opening the file ourselves first names the real
// reason (permission denied, read-only file system, not a directory, ...).
void EnsureWritable(const std::filesystem::path& file) {
  int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) throw SqliteError(CodeOfErrno(errno), std::generic_category().message(errno));
  ::close(descriptor);
}

// The injected failure: off while failAt is 0.
std::atomic<long> failAt{0};
std::atomic<long> calls{0};
std::atomic<int> failCode{SQLITE_OK};
std::atomic<bool> failed{false};

}  // namespace

InjectedSqliteFailure::InjectedSqliteFailure(long nth, int code) {
  calls = 0;
  failed = false;
  failCode = code;
  failAt = nth;
}

InjectedSqliteFailure::~InjectedSqliteFailure() { failAt = 0; }

bool InjectedSqliteFailure::Happened() const { return failed; }

void InjectedSqliteFailure::Count() {
  const long at = failAt.load(std::memory_order_relaxed);
  if (at == 0 || ++calls != at) return;
  failed = true;
  const int code = failCode;
  throw SqliteError(code, std::string(sqlite3_errstr(code)) + " (SQLite error " + std::to_string(code) + ")");
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
    throw Failure(db_);
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::BindInt(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) throw Failure(db_);
}

void SqliteStatement::BindDouble(int index, double value) {
  if (sqlite3_bind_double(statement_, index, value) != SQLITE_OK) throw Failure(db_);
}

void SqliteStatement::BindText(int index, std::string_view value) {
  if (sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    throw Failure(db_);
  }
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_STATIC) != SQLITE_OK) {
    throw Failure(db_);
  }
}

void SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) throw Failure(db_);
}

bool SqliteStatement::Step() {
  try {
    InjectedSqliteFailure::Count();
  } catch (...) {
    sqlite3_reset(statement_);
    throw;
  }
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) {
    sqlite3_reset(statement_);
    return false;
  }
  SqliteError error = Failure(db_);
  sqlite3_reset(statement_);
  throw error;
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::string_view SqliteStatement::ColumnBytes(int column) const {
  const void* bytes = sqlite3_column_blob(statement_, column);
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
  return bytes ? std::string_view(static_cast<const char*>(bytes), size) : std::string_view();
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) {
  if (mode == Mode::ReadWrite) EnsureWritable(file);
  // As a URI, so that the read-only forms can say so; the path is escaped where URIs need it.
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr std::string_view Hex = "0123456789ABCDEF";
      uri += '%';
      uri += Hex[static_cast<unsigned char>(c) >> 4];
      uri += Hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  // A connection is used by one thread at a time (a reader of the pool is lent to one), so it needs no
  // lock of its own around every call: opening a store makes several calls for each of its keys.
  int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE;
  if (mode == Mode::ReadOnly) {
    uri += "?mode=ro";
    flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY;
  } else if (mode == Mode::Immutable) {
    uri += "?immutable=1";
    flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY;
  }
  if (sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    SqliteError error = db_ ? Failure(db_) : SqliteError(SQLITE_NOMEM, "out of memory");
    sqlite3_close_v2(db_);
    throw error;
  }
  if (mode == Mode::ReadOnlyExclusive) {
    try {
      // Closing would otherwise copy the log into the main file: a write, which this mode never makes.
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      Execute("PRAGMA query_only = ON");
      Execute("PRAGMA locking_mode = EXCLUSIVE");
    } catch (...) {
      sqlite3_close_v2(db_);
      throw;
    }
  }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::Execute(const char* sql) {
  InjectedSqliteFailure::Count();
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw Failure(db_);
}

sqlite3_blob* SqliteDatabase::OpenBlob(const char* table, const char* column, std::int64_t row) {
  InjectedSqliteFailure::Count();
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(db_, "main", table, column, row, 0, &blob) != SQLITE_OK) {
    SqliteError error = Failure(db_);
    sqlite3_blob_close(blob);
    throw error;
  }
  return blob;
}

std::size_t SqliteDatabase::ReadBlob(const char* table, const char* column, std::int64_t row, std::string& out,
                                     std::size_t at) {
  sqlite3_blob* blob = OpenBlob(table, column, row);
  const auto size = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
  if (out.size() < at + size) out.resize(at + size);
  const int read = sqlite3_blob_read(blob, out.data() + at, static_cast<int>(size), 0);
  sqlite3_blob_close(blob);
  if (read != SQLITE_OK) throw Failure(db_);
  return size;
}

std::size_t SqliteDatabase::ReadBlobPart(const char* table, const char* column, std::int64_t row, std::size_t offset,
                                         char* out, std::size_t size) {
  sqlite3_blob* blob = OpenBlob(table, column, row);
  const auto whole = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
  if (offset > whole || size > whole - offset) {
    sqlite3_blob_close(blob);
    throw SqliteError(SQLITE_CORRUPT, "a body of " + std::to_string(whole) + " bytes has no bytes " +
                                          std::to_string(offset) + " to " + std::to_string(offset + size));
  }
  const int read =
      size == 0 ? SQLITE_OK : sqlite3_blob_read(blob, out, static_cast<int>(size), static_cast<int>(offset));
  sqlite3_blob_close(blob);
  if (read != SQLITE_OK) throw Failure(db_);
  return whole;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

std::int64_t SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

void SqliteDatabase::RollBack() noexcept {
  // A failed COMMIT may already have rolled the transaction back on its own.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace Engine
