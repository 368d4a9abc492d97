#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII layer over one SQLite connection: just what the preferences store needs.
// Failures throw SqliteError carrying the reason.
namespace Engine {

class SqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
 public:
  // Opens the file for reading and writing, creating it when missing. A location that
  // cannot be written fails here with the system's reason rather than opening read-only.
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void Execute(const char* sql);
  SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }
  void SetBusyTimeout(int milliseconds);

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

  sqlite3* db_ = nullptr;
};

}  // namespace Engine
