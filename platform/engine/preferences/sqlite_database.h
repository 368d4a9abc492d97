#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_blob;

// A thin RAII layer over one SQLite connection: just what the preferences store needs.
// Failures throw SqliteError carrying the reason.
namespace Engine {

// Carries SQLite's extended result code (SQLITE_FULL, SQLITE_BUSY, ...), which tells the kind of failure.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void BindInt(int index, std::int64_t value);
  void BindDouble(int index, double value);
  void BindText(int index, std::string_view value);
  // The bytes are not copied: they must stay as they are until the statement has run.
  void BindBlob(int index, std::string_view bytes);
  void BindNull(int index);

  // Advances to the next row; false when the statement has finished. Finishing resets it,
  // so the same statement can be bound and run again.
  bool Step();
  void Run() {
    while (Step()) {
    }
  }

  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int ColumnType(int column) const;
  std::int64_t ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;
  // Text or blob bytes of the current row, valid until the statement moves on.
  std::string_view ColumnBytes(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// For tests: while one lives, the SQLite calls of every connection in the process are counted (a
// statement's step, an Execute such as BEGIN or COMMIT, a blob read), and the nth from its start fails
// with code instead of running, as a full or failing disk would make it fail. One at a time.
class InjectedSqliteFailure {
 public:
  InjectedSqliteFailure(long nth, int code);
  ~InjectedSqliteFailure();
  InjectedSqliteFailure(const InjectedSqliteFailure&) = delete;
  InjectedSqliteFailure& operator=(const InjectedSqliteFailure&) = delete;

  // Whether the nth call has come and failed.
  bool Happened() const;
  // Throws the failure when the call it counts is the nth; what the seam's callers run first.
  static void Count();
};

class SqliteDatabase {
 public:
  // ReadWrite creates the file when missing; a location that cannot be written fails with the
  // system's reason rather than opening read-only. ReadOnly opens an existing file and never
  // writes to it, but may create the write-ahead log's shared-memory file beside it.
  // ReadOnlyExclusive, for when even that file cannot be made, opens for writing without using
  // it: the log's index lives in memory and the connection keeps the file locked while open.
  // Immutable reads the main file alone, without its write-ahead log.
  enum class Mode { ReadWrite, ReadOnly, ReadOnlyExclusive, Immutable };

  explicit SqliteDatabase(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void Execute(const char* sql);
  // Reads the bytes of one blob cell into out from at on, straight from the file's pages; out grows
  // only when it is too short, so a buffer kept between reads is not cleared first. Answers the size.
  std::size_t ReadBlob(const char* table, const char* column, std::int64_t row, std::string& out, std::size_t at);
  // Reads size bytes of one blob cell, from offset on, into out, through SQLite's incremental blob I/O:
  // the pages before offset are passed over rather than read where the file lets SQLite find them.
  // Answers the blob's whole size; throws when it is shorter than offset + size.
  std::size_t ReadBlobPart(const char* table, const char* column, std::int64_t row, std::size_t offset, char* out,
                           std::size_t size);
  SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
  void SetBusyTimeout(int milliseconds);
  std::int64_t LastInsertRowId() const;

  // Runs body inside BEGIN IMMEDIATE ... COMMIT; any failure rolls everything back and rethrows.
  template <typename Body>
  void Transaction(Body&& body) {
    Execute("BEGIN IMMEDIATE");
    try {
      body();
      Execute("COMMIT");
    } catch (...) {
      RollBack();
      throw;
    }
  }

 private:
  void RollBack() noexcept;
  // A read handle on one blob cell; throws SqliteError when there is none.
  sqlite3_blob* OpenBlob(const char* table, const char* column, std::int64_t row);

  sqlite3* db_ = nullptr;
};

}  // namespace Engine
