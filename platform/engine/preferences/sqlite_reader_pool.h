#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/preferences/sqlite_database.h"

namespace Engine {

// A connection of its own for reading a file, with a buffer that keeps its size between reads.
struct SqliteReader {
  SqliteReader(const std::filesystem::path& file, SqliteDatabase::Mode mode) : connection(file, mode) {}
  SqliteDatabase connection;
  std::string buffer;
};

// Readers for reading one file from several threads at once: each is lent to one thread at a time,
// opened when first needed and kept for the next read, buffer included, so that reading values of
// the same size again takes no fresh memory. In write-ahead-log mode a reader sees every commit of
// the file's writer.
class SqliteReaderPool {
 public:
  SqliteReaderPool(std::filesystem::path file, SqliteDatabase::Mode mode, int busyTimeoutMilliseconds);

  // Opens readers, one after another, until count are there. Opened while others read, a reader
  // waits on their locks of the log's index, in sleeps of a millisecond, so readers needed at once
  // are best opened first. Throws SqliteError when one cannot be opened.
  void Prepare(std::size_t count);

  // Runs read(reader) with a reader no other thread is using; throws SqliteError when none can be
  // opened.
  template <typename Read>
  auto With(Read&& read) {
    Lent lent(*this);
    return read(*lent.reader);
  }

 private:
  struct Lent {
    explicit Lent(SqliteReaderPool& pool) : pool(pool), reader(pool.Take()) {}
    ~Lent() { pool.Give(std::move(reader)); }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    SqliteReaderPool& pool;
    std::unique_ptr<SqliteReader> reader;
  };

  std::unique_ptr<SqliteReader> Open();
  std::unique_ptr<SqliteReader> Take();
  void Give(std::unique_ptr<SqliteReader> reader);

  const std::filesystem::path file_;
  const SqliteDatabase::Mode mode_;
  const int busyTimeoutMilliseconds_;
  std::mutex mutex_;
  std::mutex openMutex_;
  std::size_t opened_ = 0;
  std::vector<std::unique_ptr<SqliteReader>> idle_;
};

}  // namespace Engine
